/*
 * Pins down which bindings a delegate calls, in what order, and when it stops calling them.
 * Listeners mostly record into a vector local to the test, so one comparison shows both the calls
 * and their sequence. Broadcasts run the newest binding first, so expected sequences read
 * backwards from the order of adding. Bindings to shared objects hold weak references, whose own
 * behaviour the last test checks.
 */
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Templates/SharedPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnLine, const FString&);
	DECLARE_DELEGATE_RetVal_OneParam(int32, FOnCount, int32);

	// Holds a reference to the caller's vector, which must therefore outlive the listener; the
	// tests declare the vector first. Deriving from TSharedFromThis lets a plain pointer be bound
	// weakly.
	class FListener : public TSharedFromThis<FListener>
	{
	public:
		explicit FListener(std::vector<std::string>& InCalls, std::string InName) : Calls(InCalls), Name(std::move(InName)) {}
		virtual ~FListener() = default;
		void OnLine(const FString& Line) { Calls.push_back(Name + ":" + Line.ToUtf8()); }
		int32 Twice(int32 Value) const { return Value * 2; }

	protected:
		std::vector<std::string>& Calls;
		std::string Name;
	};

	class FDerivedListener : public FListener
	{
	public:
		using FListener::FListener;
		void OnDerivedLine(const FString& Line) { Calls.push_back(Name + " derived:" + Line.ToUtf8()); }
	};
}

TEST(Delegate, SharedPointerBindingsStopWhenTheirObjectIsGone)
{
	std::vector<std::string> Calls;
	FOnLine OnLine;
	TSharedPtr<FListener> Alive = MakeShared<FListener>(Calls, "alive");
	TSharedPtr<FListener> Doomed = MakeShared<FListener>(Calls, "doomed");
	OnLine.AddSP(Alive.ToSharedRef(), &FListener::OnLine);
	// Takes a plain pointer, yet still tracks the lifetime through TSharedFromThis. The binding
	// does not keep the object alive, so the Reset below destroys it.
	OnLine.AddSP(Doomed.Get(), &FListener::OnLine);
	// The lambda never uses the object, which serves only to end the binding when it dies.
	OnLine.AddSPLambda(Doomed.ToSharedRef(), [&Calls](const FString& Line) { Calls.push_back("lambda:" + Line.ToUtf8()); });
	const TSharedRef<FDerivedListener> Derived = MakeShared<FDerivedListener>(Calls, "sub");
	// The shared-from-this base is declared for FListener, so binding a member of the derived
	// class has to get back to the derived type.
	OnLine.AddSP(&Derived.Get(), &FDerivedListener::OnDerivedLine);

	OnLine.Broadcast(TEXT("1"));
	Doomed.Reset();
	OnLine.Broadcast(TEXT("2"));
	// Round 1 calls all four, newest first. Round 2 lacks the two bindings tied to the doomed
	// listener.
	EXPECT_EQ(Calls, (std::vector<std::string>{"sub derived:1", "lambda:1", "doomed:1", "alive:1", "sub derived:2", "alive:2"}));
	EXPECT_TRUE(OnLine.IsBound());
	EXPECT_TRUE(OnLine.IsBoundToObject(Alive.Get()));

	FOnCount Count = FOnCount::CreateSP(Alive.ToSharedRef(), &FListener::Twice);
	EXPECT_TRUE(Count.IsBound());
	EXPECT_EQ(Count.Execute(21), 42);
	Alive.Reset();
	EXPECT_FALSE(Count.IsBound());
	// The binding to the destroyed listener is still on the list, but must not be taken for a
	// match with null.
	EXPECT_FALSE(OnLine.IsBoundToObject(nullptr));
}

TEST(Delegate, ABindingThatDropsTheLastReferenceToItsObjectFinishesSafely)
{
	std::vector<std::string> Calls;
	TSharedPtr<FListener> Owner = MakeShared<FListener>(Calls, "self");
	FOnLine OnLine;
	OnLine.AddSP(Owner.ToSharedRef(), &FListener::OnLine);
	OnLine.AddLambda([&Owner](const FString&) { Owner.Reset(); });
	// The newer binding runs first and releases the listener; the weak one must then be skipped.
	OnLine.Broadcast(TEXT("x"));
	EXPECT_FALSE(Owner.IsValid());
	EXPECT_TRUE(Calls.empty());

	TSharedPtr<FListener> Target = MakeShared<FListener>(Calls, "pinned");
	TDelegate<void(const FString&)> Single;
	Single.BindLambda([&Calls](const FString& Line) { Calls.push_back("before:" + Line.ToUtf8()); });
	// Assigning replaces the earlier lambda, so "before:" never appears in the calls.
	Single = TDelegate<void(const FString&)>::CreateSP(Target.ToSharedRef(), &FListener::OnLine);
	EXPECT_TRUE(Single.ExecuteIfBound(TEXT("y")));
	Target.Reset();
	EXPECT_FALSE(Single.ExecuteIfBound(TEXT("z")));
	EXPECT_EQ(Calls, (std::vector<std::string>{"pinned:y"}));
}

TEST(Delegate, BroadcastCallsTheMostRecentBindingFirst)
{
	std::vector<int32> Order;
	TMulticastDelegate<void()> Event;
	for (int32 I = 0; I < 4; ++I)
	{
		Event.AddLambda([&Order, I] { Order.push_back(I); });
	}
	Event.Broadcast();
	EXPECT_EQ(Order, (std::vector<int32>{3, 2, 1, 0}));
}

TEST(Delegate, RemovalDuringBroadcastStopsTheRemovedBindingsAtOnce)
{
	std::vector<std::string> Calls;
	TMulticastDelegate<void()> Event;
	// Declared before the lambdas, which capture them by reference: the handles are filled in only
	// when AddLambda returns, and read later during the broadcast.
	FDelegateHandle First, Second, Third;
	First = Event.AddLambda([&] { Calls.push_back("first"); });
	Second = Event.AddLambda([&] { Calls.push_back("second"); });
	Third = Event.AddLambda([&] {
		Calls.push_back("third");
		// The binding removes itself while it runs, so its closure must stay usable for the lines
		// that follow. Removing Second twice shows that a handle works once.
		EXPECT_TRUE(Event.Remove(Third));
		EXPECT_TRUE(Event.Remove(Second));
		EXPECT_FALSE(Event.Remove(Second));
	});
	Event.Broadcast();
	EXPECT_EQ(Calls, (std::vector<std::string>{"third", "first"}));
	Calls.clear();
	Event.Broadcast();
	EXPECT_EQ(Calls, (std::vector<std::string>{"first"}));
	// A default-made handle matches no binding.
	EXPECT_FALSE(Event.Remove(FDelegateHandle()));
	EXPECT_FALSE(Event.Remove(Third));
	EXPECT_TRUE(Event.Remove(First));
	EXPECT_FALSE(Event.IsBound());
}

TEST(Delegate, BindingsAddedDuringBroadcastWaitForTheNextOne)
{
	std::vector<std::string> Calls;
	TMulticastDelegate<void(int32)> Event;
	Event.AddLambda([&](int32 Round) {
		Calls.push_back("old" + std::to_string(Round));
		// Only round 1 adds and nests; the nested round 0 skips this block, which ends the
		// recursion.
		if (Round == 1)
		{
			Event.AddLambda([&](int32 Later) { Calls.push_back("new" + std::to_string(Later)); });
			// A nested broadcast sees the new binding; the outer one still does not.
			Event.Broadcast(0);
		}
	});
	Event.Broadcast(1);
	// The outer call records old1, the nested one runs new0 and then old0, and the outer one
	// finishes without calling the new binding.
	EXPECT_EQ(Calls, (std::vector<std::string>{"old1", "new0", "old0"}));
	Calls.clear();
	Event.Broadcast(2);
	EXPECT_EQ(Calls, (std::vector<std::string>{"new2", "old2"}));
}

TEST(Delegate, EveryListenerReceivesTheSameValueArguments)
{
	std::vector<std::string> Seen;
	TMulticastDelegate<void(FString)> Event;
	for (int32 I = 0; I < 3; ++I)
	{
		// Each listener spoils its own copy. Were the argument moved into the first listener or
		// shared between them, the later ones would see an emptied or "spent" text.
		Event.AddLambda([&Seen](FString Text) { Seen.push_back(Text.ToUtf8()); Text = TEXT("spent"); });
	}
	Event.Broadcast(FString(TEXT("a value long enough to live on the heap")));
	EXPECT_EQ(Seen, std::vector<std::string>(3, "a value long enough to live on the heap"));
}

TEST(Delegate, RemoveAllDropsEveryBindingOfOneObject)
{
	std::vector<std::string> Calls;
	const TSharedRef<FListener> A = MakeShared<FListener>(Calls, "a");
	const TSharedRef<FListener> B = MakeShared<FListener>(Calls, "b");
	FOnLine OnLine;
	OnLine.AddSP(A, &FListener::OnLine);
	OnLine.AddSP(B, &FListener::OnLine);
	OnLine.AddRaw(&A.Get(), &FListener::OnLine);
	// Matches by object whatever the kind of binding, so the weak and the raw binding to A both
	// go.
	EXPECT_EQ(OnLine.RemoveAll(&A.Get()), 2);
	OnLine.Broadcast(TEXT("x"));
	EXPECT_EQ(Calls, (std::vector<std::string>{"b:x"}));
	OnLine.Clear();
	EXPECT_FALSE(OnLine.IsBound());
}

TEST(SharedPointer, WeakPointersTellWhetherTheyStillPointAtAnObject)
{
	std::vector<std::string> Calls;
	TSharedPtr<FListener> Strong = MakeShared<FListener>(Calls, "x");
	const TWeakPtr<FListener> Weak = Strong;
	const TWeakPtr<FListener> FromThis = Strong->AsWeak();
	EXPECT_TRUE(Weak.HasSameObject(Strong.Get()));
	EXPECT_TRUE(FromThis.HasSameObject(Strong.Get()));
	EXPECT_TRUE(Strong->AsShared() == Strong);
	EXPECT_TRUE(Strong->DoesSharedInstanceExist());
	Strong.Reset();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Weak.Pin().IsValid());
	// Once expired, the weak pointer compares as null and no longer as the old address, which
	// another object could come to occupy.
	EXPECT_TRUE(Weak.HasSameObject(static_cast<FListener*>(nullptr)));
}
