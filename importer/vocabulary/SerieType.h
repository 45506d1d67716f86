/*
 * Pairs each series code with a display name. The scoped enum holds the numeric codes. One class
 * per enumerator, derived from Enum<SerieType>, fixes that code and its name in a default
 * constructor, so every instance of a class stands for the same series type. Because the enum is
 * scoped, its enumerators stay out of the enclosing scope, where they would otherwise hide the
 * same-named classes below.
 */
#pragma once

#include <Enum.h>

// Series types. The first seven (codes 0, 1, 2, 3, 5, 7 and 42) are input series that the loaders
// fill; the others are results. No type has code 4, 6 or 8, and LinkLoss and WaterLoss share
// one display name.
enum class SerieType : int {
    // Every code is given explicitly, so moving a line changes nothing, while changing a value
    // changes the code that every use of the enumerator sees.
    Precipitation = 0,
    Evapotranspiration = 1,
    NaturalAffluentFlow = 2,
    TargetVolume = 3,
    WaterDemand = 5,
    // Shares its display name with WaterLoss (16) but not its code, so only the code tells this
    // input loss series from the result one; a lookup by name alone cannot separate them.
    LinkLoss = 7,
    // From here to 42 every code is used exactly once, in order, with no gaps.
    InitialVolume = 9,
    FinalVolume = 10,
    // Most results come as a flow followed by its volume at the next code: 11/12, 13/14, 17/18,
    // 21/22, 24/25, 26/27, 28/29, 31/32, 35/36 and 37/38.
    ControlledAffluentFlow = 11,
    ControlledAffluentVolume = 12,
    UncontrolledAffluentFlow = 13,
    UncontrolledAffluentVolume = 14,
    // Has no volume partner, because the next code, 16, is WaterLoss.
    AffluentFlow = 15,
    WaterLoss = 16,
    EffluentFlow = 17,
    EffluentVolume = 18,
    Quota = 19,
    Area = 20,
    SatisfiedDemand = 21,
    SatisfiedDemandVolume = 22,
    // Third member of the satisfied-demand group (21, 22, 23), placed between the satisfied and
    // consumed demand pairs.
    SatisfiedDemandPercentage = 23,
    ConsumedDemand = 24,
    ConsumedDemandVolume = 25,
    SupplyShortage = 26,
    SupplyShortageVolume = 27,
    TargetDemand = 28,
    TargetDemandVolume = 29,
    ServiceFailure = 30,
    OverSupply = 31,
    OverSupplyVolume = 32,
    // Named after the inputs Precipitation (0) and Evapotranspiration (1), yet coded far from
    // them, as 33 and 34 among the results.
    PrecipitationVolume = 33,
    EvaporationVolume = 34,
    Release = 35,
    ReleaseVolume = 36,
    Spill = 37,
    SpillVolume = 38,
    PrioritySerie = 39,
    PumpingCostSerie = 40,
    LinkSenseSerie = 41,
    // Highest code, yet one of the seven input series, so no code threshold separates inputs from
    // results.
    LinkLimitSerie = 42,
};

class Precipitation : public Enum<SerieType> {
public:
    // Each constructor names the enumerator with its SerieType:: prefix; inside the class, the
    // bare name Precipitation would mean the class itself.
    Precipitation() : Enum<SerieType>(SerieType::Precipitation, "Precipitação") {}
};

class Evapotranspiration : public Enum<SerieType> {
public:
    // The display text reads as evaporation, matching EvaporationVolume, rather than the
    // enumerator name.
    Evapotranspiration() : Enum<SerieType>(SerieType::Evapotranspiration, "Evaporação") {}
};

class NaturalAffluentFlow : public Enum<SerieType> {
public:
    NaturalAffluentFlow() : Enum<SerieType>(SerieType::NaturalAffluentFlow, "Vazão natural incremental") {}
};

class TargetVolume : public Enum<SerieType> {
public:
    TargetVolume() : Enum<SerieType>(SerieType::TargetVolume, "Volume meta") {}
};

class WaterDemand : public Enum<SerieType> {
public:
    WaterDemand() : Enum<SerieType>(SerieType::WaterDemand, "Demanda") {}
};

class LinkLoss : public Enum<SerieType> {
public:
    LinkLoss() : Enum<SerieType>(SerieType::LinkLoss, "Perda em trânsito") {}
};

class InitialVolume : public Enum<SerieType> {
public:
    InitialVolume() : Enum<SerieType>(SerieType::InitialVolume, "Volume inicial") {}
};

class FinalVolume : public Enum<SerieType> {
public:
    FinalVolume() : Enum<SerieType>(SerieType::FinalVolume, "Volume final") {}
};

class ControlledAffluentFlow : public Enum<SerieType> {
public:
    ControlledAffluentFlow()
        : Enum<SerieType>(SerieType::ControlledAffluentFlow, "Vazão controlada a montante") {}
};

class ControlledAffluentVolume : public Enum<SerieType> {
public:
    ControlledAffluentVolume()
        : Enum<SerieType>(SerieType::ControlledAffluentVolume, "Volume controlado a montante") {}
};

class UncontrolledAffluentFlow : public Enum<SerieType> {
public:
    UncontrolledAffluentFlow()
        : Enum<SerieType>(SerieType::UncontrolledAffluentFlow, "Vazão não controlada a montante") {}
};

class UncontrolledAffluentVolume : public Enum<SerieType> {
public:
    UncontrolledAffluentVolume()
        : Enum<SerieType>(SerieType::UncontrolledAffluentVolume, "Volume não controlado a montante") {}
};

class AffluentFlow : public Enum<SerieType> {
public:
    AffluentFlow() : Enum<SerieType>(SerieType::AffluentFlow, "Vazão afluente") {}
};

class WaterLoss : public Enum<SerieType> {
public:
    // Same display string as LinkLoss; only the code, 16 against 7, distinguishes the two.
    WaterLoss() : Enum<SerieType>(SerieType::WaterLoss, "Perda em trânsito") {}
};

class EffluentFlow : public Enum<SerieType> {
public:
    EffluentFlow() : Enum<SerieType>(SerieType::EffluentFlow, "Vazão efluente") {}
};

class EffluentVolume : public Enum<SerieType> {
public:
    EffluentVolume() : Enum<SerieType>(SerieType::EffluentVolume, "Volume efluente") {}
};

class Quota : public Enum<SerieType> {
public:
    Quota() : Enum<SerieType>(SerieType::Quota, "Cota") {}
};

class Area : public Enum<SerieType> {
public:
    Area() : Enum<SerieType>(SerieType::Area, "Área") {}
};

class SatisfiedDemand : public Enum<SerieType> {
public:
    SatisfiedDemand() : Enum<SerieType>(SerieType::SatisfiedDemand, "Demanda atendida") {}
};

class SatisfiedDemandVolume : public Enum<SerieType> {
public:
    SatisfiedDemandVolume()
        : Enum<SerieType>(SerieType::SatisfiedDemandVolume, "Demanda atendida em volume") {}
};

class SatisfiedDemandPercentage : public Enum<SerieType> {
public:
    SatisfiedDemandPercentage()
        : Enum<SerieType>(SerieType::SatisfiedDemandPercentage, "Demanda atendida em porcentagem") {}
};

class ConsumedDemand : public Enum<SerieType> {
public:
    ConsumedDemand() : Enum<SerieType>(SerieType::ConsumedDemand, "Demanda consumida") {}
};

class ConsumedDemandVolume : public Enum<SerieType> {
public:
    ConsumedDemandVolume()
        : Enum<SerieType>(SerieType::ConsumedDemandVolume, "Demanda consumida em volume") {}
};

class SupplyShortage : public Enum<SerieType> {
public:
    SupplyShortage() : Enum<SerieType>(SerieType::SupplyShortage, "Escassez de oferta") {}
};

class SupplyShortageVolume : public Enum<SerieType> {
public:
    SupplyShortageVolume()
        : Enum<SerieType>(SerieType::SupplyShortageVolume, "Escassez de oferta em volume") {}
};

class TargetDemand : public Enum<SerieType> {
public:
    TargetDemand() : Enum<SerieType>(SerieType::TargetDemand, "Demanda meta") {}
};

class TargetDemandVolume : public Enum<SerieType> {
public:
    TargetDemandVolume() : Enum<SerieType>(SerieType::TargetDemandVolume, "Demanda meta em volume") {}
};

class ServiceFailure : public Enum<SerieType> {
public:
    ServiceFailure() : Enum<SerieType>(SerieType::ServiceFailure, "Falha no atendimento") {}
};

class OverSupply : public Enum<SerieType> {
public:
    OverSupply() : Enum<SerieType>(SerieType::OverSupply, "Excesso de oferta") {}
};

class OverSupplyVolume : public Enum<SerieType> {
public:
    OverSupplyVolume() : Enum<SerieType>(SerieType::OverSupplyVolume, "Excesso de oferta em volume") {}
};

class PrecipitationVolume : public Enum<SerieType> {
public:
    PrecipitationVolume() : Enum<SerieType>(SerieType::PrecipitationVolume, "Volume precipitado") {}
};

class EvaporationVolume : public Enum<SerieType> {
public:
    EvaporationVolume() : Enum<SerieType>(SerieType::EvaporationVolume, "Volume evaporado") {}
};

class Release : public Enum<SerieType> {
public:
    Release() : Enum<SerieType>(SerieType::Release, "Vazão liberada") {}
};

class ReleaseVolume : public Enum<SerieType> {
public:
    ReleaseVolume() : Enum<SerieType>(SerieType::ReleaseVolume, "Volume liberado") {}
};

class Spill : public Enum<SerieType> {
public:
    Spill() : Enum<SerieType>(SerieType::Spill, "Vazão vertida") {}
};

class SpillVolume : public Enum<SerieType> {
public:
    SpillVolume() : Enum<SerieType>(SerieType::SpillVolume, "Volume vertido") {}
};

class PrioritySerie : public Enum<SerieType> {
public:
    PrioritySerie() : Enum<SerieType>(SerieType::PrioritySerie, "Prioridade") {}
};

class PumpingCostSerie : public Enum<SerieType> {
public:
    PumpingCostSerie() : Enum<SerieType>(SerieType::PumpingCostSerie, "Custo de bombeamento") {}
};

class LinkSenseSerie : public Enum<SerieType> {
public:
    LinkSenseSerie() : Enum<SerieType>(SerieType::LinkSenseSerie, "Sentido do trecho") {}
};

class LinkLimitSerie : public Enum<SerieType> {
public:
    LinkLimitSerie() : Enum<SerieType>(SerieType::LinkLimitSerie, "Limite de trecho") {}
};
