#pragma once

// A position on the plane, in degrees once converted (x longitude, y latitude).
struct Point2D {
    double x;
    double y;
};
