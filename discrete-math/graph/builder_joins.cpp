#include "graph/builder_joins.h"

namespace kest {

const BuilderJoins &ProgramBuilderJoins()
{
    // BUILDER JOIN: {&NoEdgesCross, &ArrangeTreeOnCircle, &BuildFromDegrees, &BuildFromLCF}.
    static const BuilderJoins joins{};
    return joins;
}

}  // namespace kest
