#pragma once
// Makes the projection models findable by class name; calling it again does nothing.
void RegisterProjectionClasses();
