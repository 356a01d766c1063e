// FGeometry: where a widget sits when an event reaches it. Every handler receives one so that the
// signatures stay the same once layout arranges widgets; until then every widget's geometry is the
// default one.
#pragma once

struct FGeometry
{
};
