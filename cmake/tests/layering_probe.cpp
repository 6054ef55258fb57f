// Built only by the layering test, which expects it not to compile: the model
// links nothing of the plot, so the plot's headers are out of its reach.
#include "model/pendulum.h"
#include "plot/unit2.h"

int main() { return 0; }
