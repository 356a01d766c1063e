/*
 * Calls registered delegates from Tick once their delay has passed, and repeats them while they
 * return true. The ticker owns its elements through shared pointers, while handles hold weak ones.
 * Removal first marks and unbinds an element; Compact later takes it off the list, but not during
 * a Tick. Adding, removing, ticking and resetting must happen on the game thread.
 */
#include "Containers/Ticker.h"

#include "CoreGlobals.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <cmath>

namespace
{
	int64 ToMicroseconds(float Seconds)
	{
		if (!(Seconds > 0.0f))
		{
			return 0;
		}
		// Whole microseconds keep the summed time free of rounding drift: 0.25 s is 250000. The
		// cap of 1e9 s gives 1e15, well inside int64.
		return static_cast<int64>(std::llround(static_cast<double>(std::min(Seconds, 1e9f)) * 1e6));
	}
}

bool FTSTicker::FDelegateHandle::IsValid() const
{
	const std::shared_ptr<FElement> Pinned = Element.lock();
	return Pinned && !Pinned->bRemoved;
}

FTSTicker::~FTSTicker()
{
	// Empties the list before marking, so a callable destroyed at the end of this body doesn't
	// meet a half-destroyed list.
	const std::vector<std::shared_ptr<FElement>> Released = std::move(Elements);
	for (const std::shared_ptr<FElement>& Element : Released)
	{
		Element->bRemoved = true;
		Element->Owner = nullptr;
	}
}

FTSTicker& FTSTicker::GetCoreTicker()
{
	static FTSTicker CoreTicker;
	return CoreTicker;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const FTickerDelegate& Delegate, float Delay)
{
	return Add(Delegate, Delay);
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const TCHAR* DebugName, float Delay, TFunction<bool(float)> Function)
{
	if (!Function.IsSet())
	{
		return FDelegateHandle();
	}
	return Add(FTickerDelegate::CreateLambda(std::move(Function)), Delay);
}

FTSTicker::FDelegateHandle FTSTicker::Add(FTickerDelegate Delegate, float Delay)
{
	check(IsInGameThread());
	if (!Delegate.IsBound())
	{
		return FDelegateHandle();
	}
	auto Element = std::make_shared<FElement>();
	Element->Delegate = std::move(Delegate);
	Element->Owner = this;
	Element->Interval = ToMicroseconds(Delay);
	// Delay is both the first wait and the repeat interval; 0 means every Tick.
	Element->FireTime = CurrentTime + Element->Interval;
	Elements.push_back(Element);
	return FDelegateHandle(Element);
}

void FTSTicker::RemoveTicker(FDelegateHandle Handle)
{
	check(IsInGameThread());
	const std::shared_ptr<FElement> Element = Handle.Element.lock();
	if (!Element || Element->bRemoved)
	{
		return;
	}
	Element->bRemoved = true;
	// Safe while this very step runs: the delegate keeps its callable alive until the call returns.
	Element->Delegate.Unbind();
	if (Element->Owner != nullptr)
	{
		Element->Owner->Compact();
	}
}

void FTSTicker::Tick(float DeltaTime)
{
	check(IsInGameThread());
	// A step must not tick its own ticker.
	check(!bTicking);
	bTicking = true;
	CurrentTime += ToMicroseconds(DeltaTime);

	// Steps added by a running step wait for the next Tick, whatever their delay.
	const std::vector<std::shared_ptr<FElement>> Due = Elements;
	for (const std::shared_ptr<FElement>& Element : Due)
	{
		if (Element->bRemoved)
		{
			continue;
		}
		if (!Element->Delegate.IsBound())
		{
			Element->bRemoved = true;
			Element->Delegate.Unbind();
			continue;
		}
		if (Element->FireTime > CurrentTime)
		{
			continue;
		}
		// Runs a copy, since the step may remove itself or reset the ticker and so unbind the
		// element's delegate during the call.
		const FTickerDelegate Delegate = Element->Delegate;
		const bool bKeep = Delegate.Execute(DeltaTime);
		// Tested again because the step may have been removed during its own call; its return
		// value no longer matters then.
		if (Element->bRemoved)
		{
			continue;
		}
		if (!bKeep)
		{
			Element->bRemoved = true;
			Element->Delegate.Unbind();
			continue;
		}
		// Counts from now, not from the missed time, so a long frame fires a step once. With a 0.1
		// s interval, a first Tick of 0.35 s fires once and sets the next time to 0.45 s.
		Element->FireTime = CurrentTime + Element->Interval;
	}

	bTicking = false;
	Compact();
}

void FTSTicker::Reset()
{
	check(IsInGameThread());
	// A released callable may add or remove steps from its destructor: walk a copy.
	const std::vector<std::shared_ptr<FElement>> Current = Elements;
	for (const std::shared_ptr<FElement>& Element : Current)
	{
		Element->bRemoved = true;
		Element->Delegate.Unbind();
	}
	Compact();
}

void FTSTicker::Compact()
{
	// A running Tick calls this itself at its end, so removals made by its steps are swept then.
	if (bTicking)
	{
		return;
	}
	// The removed elements die after the list is whole again: their callables' destructors may reach
	// back into this ticker.
	std::vector<std::shared_ptr<FElement>> Removed;
	std::erase_if(Elements, [&Removed](const std::shared_ptr<FElement>& Element)
		{
			if (!Element->bRemoved)
			{
				return false;
			}
			Removed.push_back(Element);
			return true;
		});
}
