/*
 * Registers SortingGroup as a component; its behaviour is inline in the class.
 */
#include "engine/render/SortingGroup.h"

REGISTER_COMPONENT(SortingGroup);
