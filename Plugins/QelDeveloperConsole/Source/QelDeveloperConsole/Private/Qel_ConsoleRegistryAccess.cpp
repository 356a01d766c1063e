#include "Qel_ConsoleRegistryAccess.h"

#include "Qel_ConsoleSchema.h"
#include "UObject/StrongObjectPtr.h"

namespace
{
	// The one strong reference that keeps the current registry alive; empty before the first use and after
	// every reset.
	TStrongObjectPtr<UQel_ConsoleRegistry>& RegistrySingleton()
	{
		static TStrongObjectPtr<UQel_ConsoleRegistry> Registry;
		return Registry;
	}
}

UQel_ConsoleRegistry* QelConsole::CurrentRegistry()
{
	return RegistrySingleton().Get();
}
