#pragma once

// Categories the host groups element kinds into. Only the codes 0 to 3 are the host's: the
// enumerator names are ours, after the first four groups of elementTypeGroups.
namespace ElementGroup {
enum ElementCategoriesEnum : int {
    DemandCategory = 0,
    ReservoirCategory = 1,
    JunctionCategory = 2,
    LinkCategory = 3,
};
}  // namespace ElementGroup
