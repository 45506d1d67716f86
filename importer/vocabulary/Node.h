#pragma once

#include <Element.h>
#include <Enum.h>
#include <Point2D.h>

#include <memory>
#include <vector>

class Link;

// An element at a point: reservoir, demand, drain or junction. It owns the links that touch it;
// links refer back to their ends weakly. Everything but the destructor belongs to the host library.
class Node : public Element {
public:
    // Position (0, 0) is what new elements get from ElementFactory.
    Node(const EnumElementType& type, const Point2D& position);
    ~Node() override = default;

    double getX() const;
    void setX(double x);
    double getY() const;
    void setY(double y);

    // Appends a link to the node's lists. The remove operations take out every occurrence of
    // that link object and ignore a link that is not there.
    void addUpstream(const std::shared_ptr<Link>& link);
    virtual void addDownstream(const std::shared_ptr<Link>& link);
    void removeUpstream(const std::shared_ptr<Link>& link);
    virtual void removeDownstream(const std::shared_ptr<Link>& link);

    // The live lists, in the order the links were added. Removing a link while walking one of
    // them invalidates the walk: copy the list first.
    const std::vector<std::shared_ptr<Link>>& getUpstreamLinks() const;
    const std::vector<std::shared_ptr<Link>>& getDownstreamLinks() const;

private:
    friend class CoreServiceManager;  // swaps a link for its retyped copy in place

    Point2D position;
    std::vector<std::shared_ptr<Link>> upstreamLinks;
    std::vector<std::shared_ptr<Link>> downstreamLinks;
};
