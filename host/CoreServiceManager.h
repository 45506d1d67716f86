#pragma once

#include <Element.h>
#include <ElementType.h>
#include <Link.h>
#include <Scenario.h>

#include <memory>

// Changes to a scenario's model that touch no database.
class CoreServiceManager {
public:
    // Takes the element out of the scenario and drops its settings. A link is also taken out of
    // the lists of both its end nodes before the call returns. An element the scenario does not
    // hold changes nothing in the scenario, but a link is still detached from its ends.
    static void deleteElementNoDatabase(const std::shared_ptr<Scenario>& scenario,
                                        const std::shared_ptr<Element>& element);

    // Replaces the link by a new Link object of the given type (9 to 11), under the same id and
    // with the same name, series, ends and bidirectional flag, at the same place in its end nodes'
    // lists; returns the new link. The old object is left as it was: look the link up again by id.
    // A link the scenario does not hold changes nothing and gives an empty pointer. A type that is
    // not a link type throws std::invalid_argument.
    static std::shared_ptr<Link> changeLinkTypeNoDatabase(const std::shared_ptr<Link>& link, ElementType type,
                                                          const std::shared_ptr<Scenario>& scenario);
};
