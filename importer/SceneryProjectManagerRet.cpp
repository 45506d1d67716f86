/*
 * Builds an import result from a code in 0 to 3, each with its fixed user message in Portuguese;
 * any other code throws std::invalid_argument instead.
 */
#include "importer/SceneryProjectManagerRet.h"

#include <stdexcept>

SceneryProjectManagerRet importResult(int code, std::shared_ptr<Scenario> scenario) {
    switch (code) {
    case 0: return {nullptr, 0, "Importação cancelada"};
    case 1: return {nullptr, 1, "Não é possível importar projeto de planejamento tático"};
    case 2: return {nullptr, 2, "Projeto inválido"};
    case 3: return {std::move(scenario), 3, "Importação realizada com sucesso"};
    default: throw std::invalid_argument("importResult: invalid code");
    }
}
