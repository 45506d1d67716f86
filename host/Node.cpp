/*
 * Stores a node's position and the links attached upstream and downstream, kept as shared pointers
 * in two vectors that callers fill and empty.
 */
#include <Node.h>

#include <algorithm>

Node::Node(const EnumElementType& type, const Point2D& position) : Element(type), position(position) {}

double Node::getX() const {
    return position.x;
}

void Node::setX(double x) {
    position.x = x;
}

double Node::getY() const {
    return position.y;
}

void Node::setY(double y) {
    position.y = y;
}

void Node::addUpstream(const std::shared_ptr<Link>& link) {
    // No duplicate check: adding the same link twice lists it twice, and removeUpstream then drops
    // both.
    upstreamLinks.push_back(link);
}

void Node::addDownstream(const std::shared_ptr<Link>& link) {
    downstreamLinks.push_back(link);
}

void Node::removeUpstream(const std::shared_ptr<Link>& link) {
    // Erase-remove drops every entry equal to this pointer, compared by identity, and does nothing
    // when it is absent.
    upstreamLinks.erase(std::remove(upstreamLinks.begin(), upstreamLinks.end(), link), upstreamLinks.end());
}

void Node::removeDownstream(const std::shared_ptr<Link>& link) {
    downstreamLinks.erase(std::remove(downstreamLinks.begin(), downstreamLinks.end(), link),
                          downstreamLinks.end());
}

const std::vector<std::shared_ptr<Link>>& Node::getUpstreamLinks() const {
    return upstreamLinks;
}

const std::vector<std::shared_ptr<Link>>& Node::getDownstreamLinks() const {
    return downstreamLinks;
}
