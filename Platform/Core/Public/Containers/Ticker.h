// FTSTicker: steps that run when the ticker is ticked. The core ticker is ticked once per frame by the
// host's loop, on the game thread; any other instance is ticked by whoever owns it.
// - The ticker has its own time, advanced only by Tick(DeltaTime), counted in whole microseconds so that
//   steps of 0.1 s reach a delay of 0.3 s as written, without float rounding getting in the way.
// - A step first runs in the first Tick whose time reaches the time it was added plus its delay; a delay of
//   0 means the next Tick, never inside AddTicker, even when added from inside a running step.
// - While the step returns true it runs again on every Tick, or every Delay seconds when Delay > 0.
//   Returning false removes it. Each run is given that Tick's DeltaTime.
// - Due steps run in the order they were added.
// - A weakly bound step (CreateUObject, CreateWeakLambda, CreateSP) whose owner is gone is removed
//   without running.
// - RemoveTicker is safe at any time: from inside a step (its own or another's), for a step that already
//   finished, for a handle whose ticker is gone and for an empty handle. A removed step never runs again and
//   its callable is released at once.
// - A handle is valid while its step is registered: it turns invalid when the step is removed or finishes.
// Game thread only.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"

#include <memory>
#include <vector>

DECLARE_DELEGATE_RetVal_OneParam(bool, FTickerDelegate, float);

class FTSTicker
{
	struct FElement;

public:
	class FDelegateHandle
	{
	public:
		FDelegateHandle() = default;
		bool IsValid() const;
		void Reset() { Element.reset(); }
		bool operator==(const FDelegateHandle& Other) const { return !Element.owner_before(Other.Element) && !Other.Element.owner_before(Element); }

	private:
		friend class FTSTicker;
		explicit FDelegateHandle(std::weak_ptr<FElement> InElement) : Element(std::move(InElement)) {}
		std::weak_ptr<FElement> Element;
	};

	FTSTicker() = default;
	~FTSTicker();
	FTSTicker(const FTSTicker&) = delete;
	FTSTicker& operator=(const FTSTicker&) = delete;

	static FTSTicker& GetCoreTicker();

	// A negative delay counts as 0. An unbound delegate is not added and gives an invalid handle.
	FDelegateHandle AddTicker(const FTickerDelegate& Delegate, float Delay = 0.0f);
	FDelegateHandle AddTicker(const TCHAR* DebugName, float Delay, TFunction<bool(float)> Function);
	static void RemoveTicker(FDelegateHandle Handle);

	void Tick(float DeltaTime);
	// Removes every step; for hosts and fixtures that start over.
	void Reset();

private:
	struct FElement
	{
		FTickerDelegate Delegate;
		FTSTicker* Owner = nullptr;
		int64 FireTime = 0;
		int64 Interval = 0;
		bool bRemoved = false;
	};

	FDelegateHandle Add(FTickerDelegate Delegate, float Delay);
	void Compact();

	std::vector<std::shared_ptr<FElement>> Elements;
	int64 CurrentTime = 0; // microseconds
	bool bTicking = false;
};
