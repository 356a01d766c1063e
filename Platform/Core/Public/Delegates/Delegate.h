// Single-cast TDelegate and TMulticastDelegate with handles.
// Weak bindings (UObject, shared pointer, weak lambda) do nothing once their owner is gone.
// A multicast broadcast calls the most recently added binding first; bindings added during a broadcast
// wait for the next one, and bindings removed during a broadcast are not called again.
// Delegates are not thread-safe: bind, unbind and broadcast on one thread.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtrTemplatesFwd.h"

#include <atomic>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// Lets code call functions it knows only by signature, singly or as a list, and skip those whose
// owner has died. Copies of a TDelegate share one FBinding, and with it one handle. The Create
// functions wrap their target in a std::function and, for weak owners, add a liveness test that
// IsBound asks before Execute makes the call. TMulticastDelegate keeps such delegates in a vector,
// finds them by handle or owner address, and puts off erasing unbound entries until no broadcast
// is running.
class FDelegateHandle
{
public:
	enum EGenerateNewHandleType { GenerateNewHandle };

	FDelegateHandle() = default;
	explicit FDelegateHandle(EGenerateNewHandleType) : Id(NextId()) {}

	bool IsValid() const { return Id != 0; }
	void Reset() { Id = 0; }
	bool operator==(const FDelegateHandle& Other) const { return Id == Other.Id; }
	uint64 GetId() const { return Id; }

private:
	// Ids start at 1, which leaves 0 to mean no binding. The counter is atomic, so ids stay
	// distinct even when bindings are made on several threads.
	static uint64 NextId()
	{
		static std::atomic<uint64> Counter{0};
		return ++Counter;
	}
	uint64 Id = 0;
};

inline uint32 GetTypeHash(const FDelegateHandle& Handle) { return GetTypeHash(Handle.GetId()); }

template <typename FuncType> class TDelegate;

template <typename Ret, typename... ParamTypes>
class TDelegate<Ret(ParamTypes...)>
{
	struct FBinding
	{
		std::function<Ret(ParamTypes...)> Fn;
		std::function<bool()> IsAlive; // empty for bindings that cannot die
		// An identity to compare, not a pointer to follow: it may outlast its object. Null for
		// plain lambdas and static functions.
		const void* Object = nullptr;
		FDelegateHandle Handle{FDelegateHandle::GenerateNewHandle};
	};

public:
	TDelegate() = default;
	TDelegate(std::nullptr_t) {}

	template <typename F>
	static TDelegate CreateLambda(F&& Functor)
	{
		return Make(std::function<Ret(ParamTypes...)>(std::forward<F>(Functor)), {}, nullptr);
	}
	// Vars are copied now and passed after the call's own parameters: a binding of (Fn, 7)
	// executed with 3 calls Fn(3, 7).
	template <typename FnPtr, typename... VarTypes>
	static TDelegate CreateStatic(FnPtr Function, VarTypes... Vars)
	{
		return Make([Function, Vars...](ParamTypes... Params) -> Ret { return Function(std::forward<ParamTypes>(Params)..., Vars...); }, {}, nullptr);
	}
	// Has no liveness test, so IsBound stays true after Object dies; the owner must unbind first.
	template <typename UserClass, typename MethodPtr, typename... VarTypes>
	static TDelegate CreateRaw(UserClass* Object, MethodPtr Method, VarTypes... Vars)
	{
		return Make([Object, Method, Vars...](ParamTypes... Params) -> Ret { return std::invoke(Method, Object, std::forward<ParamTypes>(Params)..., Vars...); }, {}, Object);
	}
	template <typename UserClass, ESPMode::Type Mode, typename MethodPtr, typename... VarTypes>
	static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& Object, MethodPtr Method, VarTypes... Vars)
	{
		TWeakPtr<UserClass, Mode> Weak(Object);
		return Make([Weak, Method, Vars...](ParamTypes... Params) -> Ret
			{
				// The strong reference lasts for the call, so the object survives even if the
				// method releases its last other reference.
				TSharedPtr<UserClass, Mode> Pinned = Weak.Pin();
				return std::invoke(Method, Pinned.Get(), std::forward<ParamTypes>(Params)..., Vars...);
			},
			[Weak] { return Weak.IsValid(); }, &Object.Get());
	}
	template <typename UserClass, ESPMode::Type Mode, typename MethodPtr, typename... VarTypes>
	static TDelegate CreateSP(const TSharedPtr<UserClass, Mode>& Object, MethodPtr Method, VarTypes... Vars)
	{
		return CreateSP(Object.ToSharedRef(), Method, Vars...);
	}
	template <typename UserClass, typename MethodPtr, typename... VarTypes>
		requires std::is_member_function_pointer_v<MethodPtr>
	static TDelegate CreateSP(UserClass* Object, MethodPtr Method, VarTypes... Vars)
	{
		// AsShared gives the class that named TSharedFromThis; the method may belong to a class derived from it.
		return CreateSP(StaticCastSharedRef<UserClass>(Object->AsShared()), Method, Vars...);
	}
	// Tests the owner before the call but does not pin it during the call. The functor should not
	// capture a strong reference to the owner: that would keep it alive as long as the binding.
	template <typename UserClass, ESPMode::Type Mode, typename F>
	static TDelegate CreateSPLambda(const TSharedRef<UserClass, Mode>& Object, F&& Functor)
	{
		TWeakPtr<UserClass, Mode> Weak(Object);
		return Make(std::function<Ret(ParamTypes...)>(std::forward<F>(Functor)), [Weak] { return Weak.IsValid(); }, &Object.Get());
	}
	template <typename UserClass, typename MethodPtr, typename... VarTypes>
	static TDelegate CreateUObject(UserClass* Object, MethodPtr Method, VarTypes... Vars)
	{
		TWeakObjectPtr<UserClass> Weak(Object);
		return Make([Weak, Method, Vars...](ParamTypes... Params) -> Ret { return std::invoke(Method, Weak.Get(), std::forward<ParamTypes>(Params)..., Vars...); },
			[Weak] { return Weak.IsValid(); }, Object);
	}
	template <typename UserClass, typename F>
	static TDelegate CreateWeakLambda(UserClass* Object, F&& Functor)
	{
		TWeakObjectPtr<UserClass> Weak(Object);
		return Make(std::function<Ret(ParamTypes...)>(std::forward<F>(Functor)), [Weak] { return Weak.IsValid(); }, Object);
	}

	// Each Bind form replaces the whole delegate, so the handle is new and copies made earlier
	// keep the old binding.
	template <typename... A> void BindLambda(A&&... Args) { *this = CreateLambda(std::forward<A>(Args)...); }
	template <typename... A> void BindStatic(A&&... Args) { *this = CreateStatic(std::forward<A>(Args)...); }
	template <typename... A> void BindRaw(A&&... Args) { *this = CreateRaw(std::forward<A>(Args)...); }
	template <typename... A> void BindSP(A&&... Args) { *this = CreateSP(std::forward<A>(Args)...); }
	template <typename... A> void BindSPLambda(A&&... Args) { *this = CreateSPLambda(std::forward<A>(Args)...); }
	template <typename... A> void BindUObject(A&&... Args) { *this = CreateUObject(std::forward<A>(Args)...); }
	template <typename... A> void BindWeakLambda(A&&... Args) { *this = CreateWeakLambda(std::forward<A>(Args)...); }

	// Can turn false with no Unbind, once a weak owner dies.
	bool IsBound() const { return Binding && (!Binding->IsAlive || Binding->IsAlive()); }
	bool IsBoundToObject(const void* Object) const { return Binding && Binding->Object == Object; }
	const void* GetObjectPtr() const { return Binding ? Binding->Object : nullptr; }
	// Drops this copy's share only; other copies stay bound.
	void Unbind() { Binding.reset(); }
	FDelegateHandle GetHandle() const { return Binding ? Binding->Handle : FDelegateHandle(); }

	Ret Execute(ParamTypes... Params) const
	{
		check(IsBound());
		// Hold the binding: the callee may rebind or unbind this delegate.
		const std::shared_ptr<FBinding> Held = Binding;
		return Held->Fn(std::forward<ParamTypes>(Params)...);
	}
	// Limited to void signatures, since with a result there would be nothing to return for an
	// unbound delegate.
	bool ExecuteIfBound(ParamTypes... Params) const
		requires std::is_void_v<Ret>
	{
		if (!IsBound())
		{
			return false;
		}
		Execute(std::forward<ParamTypes>(Params)...);
		return true;
	}

private:
	static TDelegate Make(std::function<Ret(ParamTypes...)> Fn, std::function<bool()> IsAlive, const void* Object)
	{
		TDelegate D;
		D.Binding = std::make_shared<FBinding>();
		D.Binding->Fn = std::move(Fn);
		D.Binding->IsAlive = std::move(IsAlive);
		D.Binding->Object = Object;
		return D;
	}

	std::shared_ptr<FBinding> Binding;
};

template <typename FuncType> class TMulticastDelegate;

template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
	using FDelegate = TDelegate<void(ParamTypes...)>;

	FDelegateHandle Add(const FDelegate& Delegate)
	{
		// Tests for a binding, not a live one: a dead weak owner is accepted here and dropped by a
		// later Compact. Adding one delegate twice makes two entries with one handle, called
		// twice, and Remove takes out one at a time.
		if (!Delegate.GetHandle().IsValid())
		{
			return FDelegateHandle();
		}
		Entries.push_back(Delegate);
		return Delegate.GetHandle();
	}
	template <typename... A> FDelegateHandle AddLambda(A&&... Args) { return Add(FDelegate::CreateLambda(std::forward<A>(Args)...)); }
	template <typename... A> FDelegateHandle AddStatic(A&&... Args) { return Add(FDelegate::CreateStatic(std::forward<A>(Args)...)); }
	template <typename... A> FDelegateHandle AddRaw(A&&... Args) { return Add(FDelegate::CreateRaw(std::forward<A>(Args)...)); }
	template <typename... A> FDelegateHandle AddSP(A&&... Args) { return Add(FDelegate::CreateSP(std::forward<A>(Args)...)); }
	template <typename... A> FDelegateHandle AddSPLambda(A&&... Args) { return Add(FDelegate::CreateSPLambda(std::forward<A>(Args)...)); }
	template <typename... A> FDelegateHandle AddUObject(A&&... Args) { return Add(FDelegate::CreateUObject(std::forward<A>(Args)...)); }
	template <typename... A> FDelegateHandle AddWeakLambda(A&&... Args) { return Add(FDelegate::CreateWeakLambda(std::forward<A>(Args)...)); }

	// Safe for an unknown, invalid or already removed handle, and during a broadcast.
	bool Remove(FDelegateHandle Handle)
	{
		// Entries unbound during a broadcast also report an invalid handle; without this test an
		// invalid Handle would match one of them.
		if (!Handle.IsValid())
		{
			return false;
		}
		for (FDelegate& Entry : Entries)
		{
			if (Entry.GetHandle() == Handle)
			{
				// Unbinding comes before erasing because a running broadcast still walks Entries
				// by index, so the erasure may have to wait.
				Entry.Unbind();
				Compact();
				// Return at once, as Compact may have erased elements under this loop's iterators.
				return true;
			}
		}
		return false;
	}
	// Matches by stored address, so pass the pointer as it was bound. Null removes the plain
	// lambda and static bindings, as they store no owner.
	int32 RemoveAll(const void* Object)
	{
		int32 Removed = 0;
		for (FDelegate& Entry : Entries)
		{
			if (Entry.GetHandle().IsValid() && Entry.IsBoundToObject(Object))
			{
				Entry.Unbind();
				++Removed;
			}
		}
		Compact();
		return Removed;
	}
	void Clear()
	{
		for (FDelegate& Entry : Entries)
		{
			Entry.Unbind();
		}
		Compact();
	}
	bool IsBound() const
	{
		for (const FDelegate& Entry : Entries)
		{
			if (Entry.IsBound())
			{
				return true;
			}
		}
		return false;
	}
	bool IsBoundToObject(const void* Object) const
	{
		for (const FDelegate& Entry : Entries)
		{
			if (Entry.IsBound() && Entry.IsBoundToObject(Object))
			{
				return true;
			}
		}
		return false;
	}

	void Broadcast(ParamTypes... Params) const
	{
		// Broadcasting through a const reference is allowed, yet the depth and the clean-up change
		// the object, so it must not itself be declared const.
		auto* Self = const_cast<TMulticastDelegate*>(this);
		// Counts nesting: a listener may broadcast this delegate again, and compaction waits until
		// the outermost call ends.
		++Self->BroadcastDepth;
		// Counting down leaves additions, which sit at higher indexes, unvisited. With three
		// entries it goes 2, 1, 0; the signed index lets an empty list start at -1 and end at
		// once.
		for (int64 I = static_cast<int64>(Entries.size()) - 1; I >= 0; --I)
		{
			// Copy: the listener may add or remove bindings while it runs.
			const FDelegate Entry = Entries[static_cast<size_t>(I)];
			if (Entry.IsBound())
			{
				// Params are not forwarded: moving them would leave later listeners with emptied
				// values.
				Entry.Execute(Params...);
			}
		}
		// Runs after the listeners return, so none of them may destroy this delegate.
		--Self->BroadcastDepth;
		Self->Compact();
	}

private:
	void Compact()
	{
		if (BroadcastDepth > 0)
		{
			return;
		}
		// Also drops entries whose weak owner has died, which otherwise stay until the next
		// removal or broadcast. The order of the rest is kept, and with it the call order.
		std::erase_if(Entries, [](const FDelegate& Entry) { return !Entry.IsBound(); });
	}

	std::vector<FDelegate> Entries;
	int32 BroadcastDepth = 0;
};

// A plain alias that adds no locking, so the one-thread rule holds here too.
template <typename FuncType>
using TTSMulticastDelegate = TMulticastDelegate<FuncType>;

// Declares an alias, not a new type: two names with the same signature are interchangeable. A
// parameter type with a comma outside parentheses, such as a two-argument template, needs its own
// alias first, because the preprocessor splits on the comma.
#define DECLARE_DELEGATE(Name) using Name = TDelegate<void()>
#define DECLARE_DELEGATE_OneParam(Name, T1) using Name = TDelegate<void(T1)>
#define DECLARE_DELEGATE_TwoParams(Name, T1, T2) using Name = TDelegate<void(T1, T2)>
#define DECLARE_DELEGATE_ThreeParams(Name, T1, T2, T3) using Name = TDelegate<void(T1, T2, T3)>
#define DECLARE_DELEGATE_FourParams(Name, T1, T2, T3, T4) using Name = TDelegate<void(T1, T2, T3, T4)>
#define DECLARE_DELEGATE_RetVal(R, Name) using Name = TDelegate<R()>
#define DECLARE_DELEGATE_RetVal_OneParam(R, Name, T1) using Name = TDelegate<R(T1)>
#define DECLARE_DELEGATE_RetVal_TwoParams(R, Name, T1, T2) using Name = TDelegate<R(T1, T2)>
#define DECLARE_DELEGATE_RetVal_ThreeParams(R, Name, T1, T2, T3) using Name = TDelegate<R(T1, T2, T3)>
#define DECLARE_MULTICAST_DELEGATE(Name) using Name = TMulticastDelegate<void()>
#define DECLARE_MULTICAST_DELEGATE_OneParam(Name, T1) using Name = TMulticastDelegate<void(T1)>
#define DECLARE_MULTICAST_DELEGATE_TwoParams(Name, T1, T2) using Name = TMulticastDelegate<void(T1, T2)>
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(Name, T1, T2, T3) using Name = TMulticastDelegate<void(T1, T2, T3)>
#define DECLARE_MULTICAST_DELEGATE_FourParams(Name, T1, T2, T3, T4) using Name = TMulticastDelegate<void(T1, T2, T3, T4)>
#define DECLARE_MULTICAST_DELEGATE_FiveParams(Name, T1, T2, T3, T4, T5) using Name = TMulticastDelegate<void(T1, T2, T3, T4, T5)>
#define DECLARE_TS_MULTICAST_DELEGATE(Name) DECLARE_MULTICAST_DELEGATE(Name)
#define DECLARE_TS_MULTICAST_DELEGATE_OneParam(Name, T1) DECLARE_MULTICAST_DELEGATE_OneParam(Name, T1)
#define DECLARE_TS_MULTICAST_DELEGATE_TwoParams(Name, T1, T2) DECLARE_MULTICAST_DELEGATE_TwoParams(Name, T1, T2)
