// UHorizontalBox lives with UVerticalBox.
#pragma once

#include "Components/VerticalBox.h"
