/*
 * A new element starts with id 0, an empty name and its own empty input series container.
 */
#include <Element.h>

Element::Element(const EnumElementType& type)
    : elementType(type), inputSeries(std::make_shared<Container<SerieType>>()), id(0) {}

void Element::setName(const std::string& newName) {
    name = newName;
}

const std::string& Element::getName() const {
    return name;
}
