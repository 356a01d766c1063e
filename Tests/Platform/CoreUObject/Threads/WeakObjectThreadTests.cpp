/*
 * Checks that weak pointers can be resolved on other threads while the game thread creates
 * objects, and that they go stale once the objects are collected. Four readers poll the Weak
 * array, which does not change while they run, until bStop is set.
 */
#include "CoreUObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

UCLASS()
class UThreadTestTarget : public UObject
{
	GENERATED_BODY(UThreadTestTarget, UObject)
};

IMPLEMENT_CLASS(UThreadTestTarget)
{
}

namespace
{
	// Weak pointers are resolved by delegates on whatever thread broadcasts them.
	TEST(WeakObjectThreads, WeakPointersResolveOnOtherThreadsWhileTheGameThreadMakesObjects)
	{
		TArray<TStrongObjectPtr<UThreadTestTarget>> Kept;
		TArray<TWeakObjectPtr<UThreadTestTarget>> Weak;
		for (int32 Index = 0; Index < 64; ++Index)
		{
			Kept.Emplace(NewObject<UThreadTestTarget>());
			Weak.Add(Kept.Last().Get());
		}

		std::atomic<bool> bStop{false};
		std::atomic<int32> Resolved{0};
		std::vector<std::thread> Readers;
		for (int32 Reader = 0; Reader < 4; ++Reader)
		{
			Readers.emplace_back([&]
				{
					while (!bStop.load())
					{
						for (const TWeakObjectPtr<UThreadTestTarget>& Pointer : Weak)
						{
							Resolved.fetch_add(Pointer.IsValid() ? 1 : 0);
						}
					}
				});
		}
		// Enough objects to need new chunks of the object array while the readers run.
		TArray<TStrongObjectPtr<UThreadTestTarget>> Made;
		for (int32 Index = 0; Index < 20000; ++Index)
		{
			Made.Emplace(NewObject<UThreadTestTarget>());
		}
		bStop.store(true);
		// The readers hold references to local variables, so they must be joined before this
		// function ends or drops the objects.
		for (std::thread& Thread : Readers)
		{
			Thread.join();
		}
		EXPECT_GT(Resolved.load(), 0);
		for (const TWeakObjectPtr<UThreadTestTarget>& Pointer : Weak)
		{
			EXPECT_TRUE(Pointer.IsValid());
		}
		// The strong pointers have to go first, since collection keeps objects that they still
		// hold.
		Made.Empty();
		Kept.Empty();
		CollectGarbage();
		for (const TWeakObjectPtr<UThreadTestTarget>& Pointer : Weak)
		{
			EXPECT_FALSE(Pointer.IsValid());
		}
	}
}
