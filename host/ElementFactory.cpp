/*
 * Maps a type code through one switch to a new element. The four demand kinds share Demand and
 * differ only in the type record passed in. The two made link kinds share Link in the same way.
 * Each call returns a separate new object.
 */
#include <ElementFactory.h>

#include <Demand.h>
#include <DrainDemand.h>
#include <Junction.h>
#include <Link.h>
#include <Point2D.h>
#include <Reservoir.h>

#include <stdexcept>

std::shared_ptr<Element> ElementFactory::make(ElementType type) {
    const Point2D origin{0.0, 0.0};
    switch (type) {
    case ElementType::Reservoir: return std::make_shared<Reservoir>();
    case ElementType::HumanDemand: return std::make_shared<Demand>(HumanDemandType(), origin);
    case ElementType::AnimalDemand: return std::make_shared<Demand>(AnimalDemandType(), origin);
    case ElementType::IndustrialDemand: return std::make_shared<Demand>(IndustrialDemandType(), origin);
    case ElementType::AgricultureDemand: return std::make_shared<Demand>(AgricultureDemandType(), origin);
    case ElementType::DrainDemand: return std::make_shared<DrainDemand>();
    case ElementType::Junction: return std::make_shared<Junction>();
    case ElementType::ArtificialLink: return std::make_shared<Link>(ArtificialLinkType());
    case ElementType::NaturalLink: return std::make_shared<Link>(NaturalLinkType());
    default: throw std::invalid_argument("ElementFactory::make: unsupported element type");
    }
}
