#pragma once

#include <Element.h>
#include <Enum.h>

#include <memory>

class Node;

// A link between two nodes (element types 9 to 11). Its ends are written directly by whoever
// wires the link, who also hands the link to the nodes (Node::addDownstream, addUpstream).
class Link : public Element {
public:
    // A link of the given type with new LinkLoss (%) and LinkLimitSerie (m³/s) series, not
    // bidirectional, without ends.
    explicit Link(const EnumElementType& type);
    ~Link() override;

    bool isBidirectional() const { return bidirectional; }
    void setIsBidirectional(bool value) { bidirectional = value; }

    std::weak_ptr<Node> upstream;
    std::weak_ptr<Node> downstream;

private:
    bool bidirectional = false;
};
