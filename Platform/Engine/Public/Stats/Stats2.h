// FStatGroupGameThreadNotifier: the stat groups known to the game thread, by their full names
// ("STATGROUP_Game"; the prefix "STATGROUP_" is 10 characters). StatGroupNames keeps the order groups were
// added. A few built-in groups stand in until the host replaces them (SetStatGroupNames).
#pragma once

#include "CoreMinimal.h"

class FStatGroupGameThreadNotifier
{
public:
	static FStatGroupGameThreadNotifier& Get();

	TSet<FName> StatGroupNames;

	// Adds the group once.
	void NewStatGroup(FName GroupName) { StatGroupNames.Add(GroupName); }
	// Host seam: replaces the groups.
	void SetStatGroupNames(const TArray<FName>& GroupNames);
	void ResetStatGroupNames();

private:
	FStatGroupGameThreadNotifier();
};
