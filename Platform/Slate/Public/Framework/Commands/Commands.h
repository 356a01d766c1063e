// TCommands<T>: the one shared binding context of type T in the process. Register makes it, registers it with
// the input binding manager and calls RegisterCommands once (a second Register while it is registered does
// nothing); Unregister removes it from the manager, which releases it and its commands; Get requires it to be
// registered. T derives from TCommands<T> with a public default constructor.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandInfo.h"

template <typename CommandContextType>
class TCommands : public FBindingContext
{
public:
	static void Register()
	{
		if (IsRegistered())
		{
			return;
		}
		const TSharedRef<CommandContextType> NewInstance = MakeShared<CommandContextType>();
		Instance = NewInstance;
		FInputBindingManager::Get().CreateInputContext(NewInstance);
		NewInstance->RegisterCommands();
	}

	static void Unregister()
	{
		if (const TSharedPtr<CommandContextType> Existing = Instance.Pin())
		{
			Instance.Reset();
			FInputBindingManager::Get().RemoveContextByName(Existing->GetContextName());
		}
	}

	static bool IsRegistered() { return Instance.IsValid(); }

	static const CommandContextType& Get()
	{
		check(IsRegistered());
		// The input binding manager holds the context while it is registered.
		return *Instance.Pin();
	}

	virtual void RegisterCommands() = 0;

protected:
	TCommands(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: FBindingContext(InContextName, InContextDesc, InContextParent, InStyleSetName)
	{
	}

private:
	static inline TWeakPtr<CommandContextType> Instance;
};
