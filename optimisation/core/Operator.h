#pragma once

#include <map>
#include <string>

// Base of every variation and selection operator. Settings reach an operator by name through its
// parameter map; what execute takes and returns is fixed by each operator kind.
// The map is the operator's own copy; the pointed-to values belong to the caller. Operators read
// their parameters once, in their constructor, and copy the values.
class Operator {
public:
    Operator();
    // Copies the map: later changes to the caller's map do not reach the operator.
    Operator(std::map<std::string, void*> parameters);
    virtual ~Operator() = 0;

    // What object points to, and what the result points to, is fixed by each operator kind.
    virtual void* execute(void* object) = 0;

    // Reading a key that was never set inserts it with a null value and yields null.
    void* getParameter(std::string name);
    void setParameter(std::string name, void* value);

    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;

protected:
    std::map<std::string, void*> parameters;
};
