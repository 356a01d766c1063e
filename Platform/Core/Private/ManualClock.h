// Shared between the process clock and FDateTime; not part of the public clock seam.
#pragma once

class FDateTime;

namespace QelTime::Private
{
	// The manual clock's wall time; false when the machine's clock is in use.
	bool ReadManualUtcNow(FDateTime& Out);
}
