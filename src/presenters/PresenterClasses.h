#pragma once
// Makes the presenter classes findable by class name; calling it again does nothing.
void RegisterPresenterClasses();
