#pragma once
// Makes the object, object-store and layer classes findable by class name; calling it again does nothing.
void RegisterEarthObjectClasses();
