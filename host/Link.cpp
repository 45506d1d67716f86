/*
 * Creates a link and gives it the link series descriptions' input series.
 */
#include <Link.h>

#include <CoreConstants.h>

Link::Link(const EnumElementType& type) : Element(type) {
    inputSeries->updateAccordingToVector(linkSerieDescriptions);
}

Link::~Link() = default;
