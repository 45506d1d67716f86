#pragma once

#include <Node.h>

// A passing point of the network (element type 7). A new one stands at (0, 0) with a new
// NaturalAffluentFlow series (m³/s). Junctions have no settings.
class Junction : public Node {
public:
    Junction();
    ~Junction() override;
};
