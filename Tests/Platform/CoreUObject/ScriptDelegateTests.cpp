// Dynamic delegates: bound by an object and a function's name, called through ProcessEvent with the
// arguments and the return value in a parameter block, weakly, for native and script functions alike.
#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "UObject/ScriptDelegates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Receiver for the bindings. The ping and toggle handlers append to Heard, so a test can read off
// which calls arrived and in what order; Describe records nothing and shows itself through its
// return value.
UCLASS()
class UDelegateListener : public UObject
{
	GENERATED_BODY(UDelegateListener, UObject)

public:
	std::vector<std::string> Heard;

	void OnPing() { Heard.push_back("ping"); }
	void OnToggled(bool bOn) { Heard.push_back(bOn ? "on" : "off"); }
	FString Describe(int32 Count) { return FString::Printf(TEXT("%d things"), Count); }
	// Removes itself while a broadcast runs.
	void OnPingOnce();
	// Must point at the delegate that holds OnPingOnce before that handler runs, since the handler
	// goes straight through it.
	TBaseDynamicMulticastDelegate<void()>* Source = nullptr;
};

// Registers the functions under the names that bindings look up. Each text must match the method's
// own name, because BindDynamic uses the last part of the qualified name, such as Describe for
// &UDelegateListener::Describe.
IMPLEMENT_CLASS(UDelegateListener)
{
	Class.Function(TEXT("OnPing"), &ThisClass::OnPing);
	Class.Function(TEXT("OnToggled"), &ThisClass::OnToggled, TEXT("bOn"));
	Class.Function(TEXT("Describe"), &ThisClass::Describe, TEXT("Count"));
	Class.Function(TEXT("OnPingOnce"), &ThisClass::OnPingOnce);
}

void UDelegateListener::OnPingOnce()
{
	Heard.push_back("once");
	Source->RemoveDynamic(this, &UDelegateListener::OnPingOnce);
}

DECLARE_DYNAMIC_DELEGATE_RetVal(FString, FTestDescribe);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FTestPing);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTestToggled, bool, bOn);

TEST(ScriptDelegate, ABindingByNameCallsTheFunctionWithItsArgumentsAndReturnValue)
{
	UDelegateListener* Listener = NewObject<UDelegateListener>();
	TBaseDynamicDelegate<FString(int32)> Describe;
	EXPECT_FALSE(Describe.IsBound());
	EXPECT_EQ(Describe.Execute(3), FString()) << "unbound: the return type's default";
	Describe.BindDynamic(Listener, &UDelegateListener::Describe);
	EXPECT_EQ(Describe.GetFunctionName(), FName(TEXT("Describe")));
	EXPECT_TRUE(Describe.IsBound());
	EXPECT_EQ(Describe.Execute(3), FString(TEXT("3 things")));

	// Rebinding replaces the earlier target even when the lookup fails: the delegate was bound to
	// Describe until here and is unbound afterwards.
	Describe.BindUFunction(Listener, TEXT("NoSuchFunction"));
	EXPECT_FALSE(Describe.IsBound()) << "a name the class has no function for binds nothing";
}

TEST(ScriptDelegate, AMulticastCallsEachBindingOnceInOrderAndForgetsObjectsThatWent)
{
	UDelegateListener* First = NewObject<UDelegateListener>();
	UDelegateListener* Second = NewObject<UDelegateListener>();
	FTestToggled Toggled;
	Toggled.AddUniqueDynamic(First, &UDelegateListener::OnToggled);
	// Repeats the same object and function, which AddUniqueDynamic drops, so three adds leave two
	// bindings.
	Toggled.AddUniqueDynamic(First, &UDelegateListener::OnToggled);
	Toggled.AddDynamic(Second, &UDelegateListener::OnToggled);
	EXPECT_EQ(Toggled.Num(), 2);
	EXPECT_TRUE(Toggled.IsAlreadyBound(First, &UDelegateListener::OnToggled));
	Toggled.Broadcast(true);
	EXPECT_EQ(First->Heard, std::vector<std::string>{"on"});
	EXPECT_EQ(Second->Heard, std::vector<std::string>{"on"});

	// Second's binding is never removed by hand. Marking the object as garbage is enough for it to
	// stop counting, so removing First leaves the delegate unbound.
	Second->MarkAsGarbage();
	Toggled.Broadcast(false);
	EXPECT_EQ(First->Heard, (std::vector<std::string>{"on", "off"}));
	Toggled.RemoveDynamic(First, &UDelegateListener::OnToggled);
	EXPECT_FALSE(Toggled.IsBound());
}

TEST(ScriptDelegate, ABindingRemovedDuringABroadcastIsCalledThatOnceAndNotAgain)
{
	UDelegateListener* Listener = NewObject<UDelegateListener>();
	FTestPing Ping;
	Listener->Source = &Ping;
	// OnPingOnce goes first so that it removes itself with OnPing still to be called. The first
	// broadcast gives once and ping, the second only ping, so the removal does not make the loop
	// skip a binding.
	Ping.AddDynamic(Listener, &UDelegateListener::OnPingOnce);
	Ping.AddDynamic(Listener, &UDelegateListener::OnPing);
	Ping.Broadcast();
	Ping.Broadcast();
	EXPECT_EQ(Listener->Heard, (std::vector<std::string>{"once", "ping", "ping"}));
}

TEST(ScriptDelegate, AScriptClassesMethodBindsByNameLikeANativeFunction)
{
	int32 Calls = 0;
	FAngelscriptClassBuilder Builder(TEXT("DelegateScriptListener"), UDelegateListener::StaticClass());
	Builder.Method(TEXT("HandlePing"), [&Calls](UDelegateListener* Self) { ++Calls; });
	UASClass* Class = Builder.Register();
	UDelegateListener* Listener = NewObject<UDelegateListener>(GetTransientPackage(), Class);
	FTestPing Ping;
	FScriptDelegate Binding;
	// Bound by name because HandlePing is a lambda given to the builder, with no member pointer
	// for AddDynamic to take.
	Binding.BindUFunction(Listener, TEXT("HandlePing"));
	Ping.Add(Binding);
	Ping.Broadcast();
	EXPECT_EQ(Calls, 1);
	// Takes the class registered above out again so that it does not carry over into later tests.
	FAngelscriptClassGenerator::RemoveAllClasses();
}

TEST(ScriptDelegate, TheNameOfABoundFunctionIsTheLastPartOfItsQualifiedName)
{
	EXPECT_EQ(QelReflection::FunctionNameOf(TEXT("&UDelegateListener::OnPing")), FName(TEXT("OnPing")));
	EXPECT_EQ(QelReflection::FunctionNameOf(TEXT("& ThisClass :: HandleClicked")), FName(TEXT("HandleClicked")));
	EXPECT_EQ(QelReflection::FunctionNameOf(TEXT("Plain")), FName(TEXT("Plain")));
}
