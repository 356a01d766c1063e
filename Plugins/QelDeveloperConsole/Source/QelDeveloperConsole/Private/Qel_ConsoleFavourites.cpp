/*
 * Keeps one process-wide listener list, created on first use; a listener bound after Shutdown is
 * never called by Publish.
 */
#include "Qel_ConsoleFavourites.h"

namespace
{
	// Set once, never cleared.
	bool bShutDown = false;
}

FQel_ConsoleFavourites::FOnChanged& FQel_ConsoleFavourites::OnChanged()
{
	static FOnChanged Notification;
	return Notification;
}

void FQel_ConsoleFavourites::Publish()
{
	if (!bShutDown)
	{
		OnChanged().Broadcast();
	}
}

void FQel_ConsoleFavourites::Shutdown()
{
	if (bShutDown)
	{
		return;
	}
	bShutDown = true;
	OnChanged().Clear();
}
