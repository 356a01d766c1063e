// Named CPU-profiler scopes. There is no profiler in this process, so they cost nothing; the names are
// not evaluated, but a variable used only as a dynamic name still counts as used.
#pragma once

#define TRACE_CPUPROFILER_EVENT_SCOPE(Name) static_cast<void>(0)
#define TRACE_CPUPROFILER_EVENT_SCOPE_STR(NameStr) static_cast<void>(sizeof(NameStr))
#define TRACE_CPUPROFILER_EVENT_SCOPE_TEXT(Name) static_cast<void>(sizeof(Name))
#define TRACE_CPUPROFILER_EVENT_SCOPE_ON_CHANNEL(Name, Channel) static_cast<void>(0)
