// What the program offers a 3D driver module: the table of services and the main window.
#pragma once

#include "lib/glavn/driver_interface.h"

extern const DriverServices driverservices;

// Whether the module has one of its surfaces locked. Any thread may ask.
bool driverholdssurface();
