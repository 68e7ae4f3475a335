/*
 * Hands out one constant table, built on first use, with no null entries.
 */
#include "graph/builder_joins.h"

#include "graph/graph_generators.h"

namespace kest {

const BuilderJoins &ProgramBuilderJoins()
{
    static const BuilderJoins joins{&NoEdgesCross, &ArrangeTreeOnCircle, &BuildFromDegrees, &BuildFromLCF};
    return joins;
}

}  // namespace kest
