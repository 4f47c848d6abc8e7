// The resource tests of this folder read the programs as the build made them.
#include "deliverables.h"
#include "harness.h"

std::string deliverableProgram(const Deliverable &deliverable)
{
    return zyltest::builtProgram(deliverable.target);
}
