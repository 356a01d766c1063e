/*
 * Keeps the stat group names in one shared notifier, built on the first call to Get and filled
 * with the default groups. Setting names replaces the whole content instead of adding to it, and
 * resetting brings the defaults back.
 */
#include "Stats/Stats2.h"

namespace
{
	const TCHAR* const DefaultStatGroups[] = {TEXT("STATGROUP_Engine"), TEXT("STATGROUP_Game"), TEXT("STATGROUP_Memory"), TEXT("STATGROUP_Threading")};
}

FStatGroupGameThreadNotifier& FStatGroupGameThreadNotifier::Get()
{
	static FStatGroupGameThreadNotifier Notifier;
	return Notifier;
}

FStatGroupGameThreadNotifier::FStatGroupGameThreadNotifier()
{
	ResetStatGroupNames();
}

void FStatGroupGameThreadNotifier::SetStatGroupNames(const TArray<FName>& GroupNames)
{
	StatGroupNames.Empty();
	for (const FName& GroupName : GroupNames)
	{
		StatGroupNames.Add(GroupName);
	}
}

void FStatGroupGameThreadNotifier::ResetStatGroupNames()
{
	StatGroupNames.Empty();
	for (const TCHAR* GroupName : DefaultStatGroups)
	{
		StatGroupNames.Add(FName(GroupName));
	}
}
