#pragma once

class Ranking;
class SolutionSet;

// The ranking-and-crowding survival shared by NSGAII, ssNSGAII and MOCHC: adds to survivors copies
// of the n best members of candidates, whole fronts by rank while they fit, then the first front
// that does not fit ordered by crowding distance. Sets the crowding distance of the fronts it
// reads; candidates keeps its members.
void addBestByRankingAndCrowding(SolutionSet* candidates, int n, SolutionSet* survivors, int objectives);

// The generational step of NSGAII and ssNSGAII: leaves in population the n best of population and
// offspring (deleted here) by the same survival.
void keepBestOfUnion(SolutionSet* population, SolutionSet* offspring, int n, int objectives);

// The survival of SMSEMOA and FastSMSEMOA, once the worst front is ordered: adds to population
// copies of every member of ranking, front by front in member order, but the worst front's final
// member. The ranking owns its subfronts' members, so the population takes copies of them.
void addAllButTheLastOfTheWorstFront(Ranking* ranking, SolutionSet* population);
