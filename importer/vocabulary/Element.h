#pragma once

#include <Container.h>
#include <ElementType.h>
#include <Enum.h>
#include <Serie.h>
#include <SerieType.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Base of every element of the host model: nodes and links. The constructor, setName and getName
// belong to the host library; the destructor and the series lookups are inline, so both libraries
// compile them.
class Element {
private:
    std::string name;

public:
    virtual ~Element();

    // The series of window container index, in ascending series-type code. Throws
    // std::out_of_range "Invalid window index" when index is not below the number of windows.
    virtual std::vector<std::shared_ptr<Serie>> getVectorOfSeries(unsigned int index);

    // The input series of one type. Throws std::invalid_argument "Invalid serie type!" when the
    // input container has no series of that type; an element without a container gives an empty
    // pointer.
    std::shared_ptr<Serie> getSerie(SerieType type) const;

    void setName(const std::string& newName);
    const std::string& getName() const;

    EnumElementType elementType;
    // Shared: holders of this pointer see the container emptied when the element is destroyed.
    std::shared_ptr<Container<SerieType>> inputSeries;
    std::vector<std::shared_ptr<Container<SerieType>>> windowSeries;
    // The legacy id; 0 until a loader sets it. Scenario::addLink replaces it (see Scenario.h).
    unsigned int id;

protected:
    // An element of the given type with an empty input container, no windows and id 0.
    explicit Element(const EnumElementType& type);
};

inline Element::~Element() {
    if (inputSeries) inputSeries->series.clear();
    windowSeries.clear();
}

inline std::vector<std::shared_ptr<Serie>> Element::getVectorOfSeries(unsigned int index) {
    if (index >= windowSeries.size()) throw std::out_of_range("Invalid window index");
    std::vector<std::shared_ptr<Serie>> result;
    for (const auto& entry : windowSeries[index]->series) result.push_back(entry.second);
    return result;
}

inline std::shared_ptr<Serie> Element::getSerie(SerieType type) const {
    const std::shared_ptr<Container<SerieType>> container = inputSeries;
    if (!container) return nullptr;
    const auto found = container->series.find(type);
    if (found == container->series.end()) throw std::invalid_argument("Invalid serie type!");
    return found->second;
}
