// Cycle-stat scopes. There are no stats in this process, so they cost nothing and the stat names need
// not be declared anywhere else.
#pragma once

#define DECLARE_CYCLE_STAT(CounterName, StatId, GroupId)
#define SCOPE_CYCLE_COUNTER(Stat) static_cast<void>(0)
#define QUICK_SCOPE_CYCLE_COUNTER(Stat) static_cast<void>(0)
