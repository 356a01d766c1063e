/*
 * Keeps a widget tree in step with drawing code that asks for its widgets anew on each draw.
 * CallDraw opens a frame on a shared stack, runs DrawWidget and closes the frame. In between, a
 * claim reuses the matching widget from the panel's last draw or constructs one, and closing a
 * panel removes unclaimed children and records the rest for the next draw. Clicks and toggles are
 * read from tracker objects sampled once as a draw begins. The mm functions act on the top frame,
 * so claims work only between BeginDraw and EndDraw.
 */
#include "MMWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/CheckBox.h"
#include "Components/PanelWidget.h"

IMPLEMENT_CLASS(UMMWidget)
{
	Class.ClassFlags(CLASS_Abstract);
	Class.Property(TEXT("bAllowDraw"), &ThisClass::bAllowDraw);
	Class.Property(TEXT("bDrawOnConstruct"), &ThisClass::bDrawOnConstruct);
	Class.Property(TEXT("DefaultRootPanel"), &ThisClass::DefaultRootPanel);
	Class.Property(TEXT("Trackers"), &ThisClass::Trackers);
	// The event name must match the one DrawWidget passes to CallNativeEvent.
	Class.Event(TEXT("DrawWidget"), &ThisClass::DrawWidget_Implementation, TEXT("DeltaTime"));
}

IMPLEMENT_CLASS(UMMEventTracker)
{
	Class.Function(TEXT("HandleClicked"), &ThisClass::HandleClicked);
	Class.Function(TEXT("HandleCheckStateChanged"), &ThisClass::HandleCheckStateChanged, TEXT("bIsChecked"));
}

void UMMWidget::DrawWidget(float DeltaTime)
{
	QelReflection::CallNativeEvent(this, TEXT("DrawWidget"), &ThisClass::DrawWidget_Implementation, DeltaTime);
}

void UMMWidget::CallDraw(float DeltaTime)
{
	mm::BeginDraw(this);
	DrawWidget(DeltaTime);
	mm::EndDraw();
}

void UMMWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	DefaultRootPanel = WidgetTree->ConstructWidget<UVerticalBox>();
	WidgetTree->RootWidget = DefaultRootPanel.Get();
}

void UMMWidget::NativeConstruct()
{
	Super::NativeConstruct();
	if (bDrawOnConstruct && bAllowDraw)
	{
		CallDraw(0.0f);
	}
}

void UMMWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// With drawing off no panel is finished either, so the widgets of the last draw stay in place.
	if (bAllowDraw)
	{
		CallDraw(InDeltaTime);
	}
}

struct FMMDrawAccess
{
	struct FCounter
	{
		UClass* Class = nullptr;
		FName Key;
		int32 Next = 0;
	};
	// One open panel. Claimed and Kept gain one entry per claim: Claimed fixes the child order,
	// Kept becomes the record the next draw matches against.
	struct FPanelFrame
	{
		TWeakObjectPtr<UPanelWidget> Panel;
		TArray<UWidget*> Claimed;
		TArray<UMMWidget::FRetained> Kept;
		TArray<FCounter> Counters;
	};
	struct FDrawFrame
	{
		TWeakObjectPtr<UMMWidget> Widget;
		TArray<FPanelFrame> Panels;
	};

	// Shared by all widgets. A draw begun inside another goes on top, so claims reach the inner
	// widget until its EndDraw.
	static TArray<FDrawFrame>& Stack()
	{
		static TArray<FDrawFrame> Frames;
		return Frames;
	}

	// Tells unkeyed widgets of one class apart by call order: two buttons get 0 and 1, and a text
	// block between them gets its own 0. If the first button is skipped next time, the second call
	// gets 0 and takes over the first one's widget; a key avoids that.
	static int32 NextOrdinal(FPanelFrame& Frame, UClass* Class, FName Key)
	{
		if (!Key.IsNone())
		{
			return 0;
		}
		FCounter* Counter = Frame.Counters.FindByPredicate([Class](const FCounter& Entry) { return Entry.Class == Class; });
		if (!Counter)
		{
			Counter = &Frame.Counters.Add_GetRef(FCounter{Class, Key, 0});
		}
		return Counter->Next++;
	}

	static void PushPanel(FDrawFrame& Draw, UPanelWidget* Panel)
	{
		FPanelFrame& Frame = Draw.Panels.AddDefaulted_GetRef();
		Frame.Panel = Panel;
	}

	// Removes a widget the draw no longer asks for, and what the draw kept for the panels inside it.
	static void Forget(UMMWidget& Owner, UWidget* Widget)
	{
		if (UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			for (UWidget* Child : Panel->GetAllChildren())
			{
				Forget(Owner, Child);
			}
			Owner.Retained.Remove(Panel);
		}
	}

	static void FinishPanel(FDrawFrame& Draw)
	{
		// Popped before the early return, because the loop in EndDraw ends only if each call
		// removes a panel.
		FPanelFrame Frame = Draw.Panels.Pop();
		UMMWidget* Owner = Draw.Widget.Get();
		UPanelWidget* Panel = Frame.Panel.Get();
		if (!Owner || !Panel)
		{
			return;
		}
		for (UWidget* Child : Panel->GetAllChildren())
		{
			if (!Frame.Claimed.Contains(Child))
			{
				Forget(*Owner, Child);
				Panel->RemoveChild(Child);
				Child->ReleaseSlateResources(true);
			}
		}
		// Only a draw that asked in another order pays for moving children.
		for (int32 Index = 0; Index < Frame.Claimed.Num(); ++Index)
		{
			// New widgets are appended, so order is settled here. With children A, C and claims C,
			// A, index 0 shifts C to the front and index 1 then already matches.
			if (Panel->GetChildAt(Index) != Frame.Claimed[Index])
			{
				Panel->ShiftChild(Index, Frame.Claimed[Index]);
			}
		}
		Owner->Retained.FindOrAdd(Panel) = std::move(Frame.Kept);
	}

	static UWidget* Claim(UClass* Class, FName Key, bool bBeginPanel)
	{
		TArray<FDrawFrame>& Frames = Stack();
		if (Frames.IsEmpty() || Frames.Last().Panels.IsEmpty() || !Class)
		{
			return nullptr;
		}
		FDrawFrame& Draw = Frames.Last();
		UMMWidget* Owner = Draw.Widget.Get();
		FPanelFrame& Frame = Draw.Panels.Last();
		UPanelWidget* Panel = Frame.Panel.Get();
		if (!Owner || !Panel)
		{
			return nullptr;
		}
		const int32 Ordinal = NextOrdinal(Frame, Class, Key);

		UWidget* Found = nullptr;
		if (const TArray<UMMWidget::FRetained>* Last = Owner->Retained.Find(Panel))
		{
			// The widget usually sits where this call falls in the order of the last draw.
			const int32 Count = Last->Num();
			// With four entries kept and two claimed so far, the search probes 2, 3, 0, 1, so an
			// unchanged draw matches at the first probe.
			const int32 Start = FMath::Min(Frame.Claimed.Num(), Count);
			for (int32 Step = 0; Step < Count && !Found; ++Step)
			{
				const UMMWidget::FRetained& Entry = (*Last)[(Start + Step) % Count];
				UWidget* Candidate = Entry.Widget.Get();
				// The parent test rejects a widget since moved elsewhere. The Claimed test gives
				// two calls with the same class and key separate widgets, as both have ordinal 0.
				if (Candidate && Entry.Class == Class && Entry.Key == Key && Entry.Ordinal == Ordinal && Candidate->GetParent() == Panel && !Frame.Claimed.Contains(Candidate))
				{
					Found = Candidate;
				}
			}
		}
		if (!Found)
		{
			Found = Owner->WidgetTree->ConstructWidget<UWidget>(Class);
			if (!Found)
			{
				return nullptr;
			}
			// A single-child panel has to be emptied before AddChild; FinishPanel removes
			// unclaimed children too late to make room.
			if (!Panel->CanHaveMultipleChildren() && Panel->GetChildrenCount() > 0)
			{
				UWidget* Previous = Panel->GetChildAt(0);
				Forget(*Owner, Previous);
				Panel->RemoveChild(Previous);
				Previous->ReleaseSlateResources(true);
			}
			Panel->AddChild(Found);
		}
		Frame.Claimed.Add(Found);
		Frame.Kept.Add(UMMWidget::FRetained{Found, Class, Key, Ordinal});
		// Frame must not be used after PushPanel, which can grow the array that holds it.
		if (bBeginPanel)
		{
			if (UPanelWidget* NewPanel = Cast<UPanelWidget>(Found))
			{
				PushPanel(Draw, NewPanel);
			}
		}
		return Found;
	}

	static UMMEventTracker* TrackerFor(UWidget* Target)
	{
		UMMWidget* Owner = mm::GetDrawingWidget();
		if (!Owner || !Target)
		{
			return nullptr;
		}
		for (UMMEventTracker* Tracker : Owner->Trackers)
		{
			if (Tracker && Tracker->Target.Get() == Target)
			{
				return Tracker;
			}
		}
		UMMEventTracker* Tracker = NewObject<UMMEventTracker>(Owner);
		Tracker->Target = Target;
		Owner->Trackers.Add(Tracker);
		return Tracker;
	}

	static TMap<FName, int32>& Remembered(UMMWidget& Owner) { return Owner.Remembered; }

	// Turns events gathered since the last draw into one flag that holds for the whole draw:
	// Pending 3 becomes bHappened true and Pending 0. Trackers whose target is gone are dropped
	// first.
	static void SnapshotTrackers(UMMWidget& Owner)
	{
		Owner.Trackers.RemoveAll([](const TObjectPtr<UMMEventTracker>& Tracker) { return !Tracker || !Tracker->Target.IsValid(); });
		for (UMMEventTracker* Tracker : Owner.Trackers)
		{
			Tracker->bHappened = Tracker->Pending > 0;
			Tracker->Pending = 0;
		}
	}
};

namespace mm
{
	void BeginDraw(UMMWidget* Widget)
	{
		FMMDrawAccess::FDrawFrame& Draw = FMMDrawAccess::Stack().AddDefaulted_GetRef();
		Draw.Widget = Widget;
		// A null widget still gets a frame, so the matching EndDraw pops its own; claims in it
		// return null.
		if (Widget)
		{
			FMMDrawAccess::SnapshotTrackers(*Widget);
			if (Widget->DefaultRootPanel)
			{
				FMMDrawAccess::PushPanel(Draw, Widget->DefaultRootPanel.Get());
			}
		}
	}

	void EndDraw()
	{
		TArray<FMMDrawAccess::FDrawFrame>& Frames = FMMDrawAccess::Stack();
		if (Frames.IsEmpty())
		{
			return;
		}
		// Panels a draw left open end with it.
		while (!Frames.Last().Panels.IsEmpty())
		{
			FMMDrawAccess::FinishPanel(Frames.Last());
		}
		Frames.Pop();
	}

	UMMWidget* GetDrawingWidget()
	{
		const TArray<FMMDrawAccess::FDrawFrame>& Frames = FMMDrawAccess::Stack();
		return Frames.IsEmpty() ? nullptr : Frames.Last().Widget.Get();
	}

	UWidget* WidgetOfClass(UClass* Class, FName Key, bool bBeginPanel)
	{
		return FMMDrawAccess::Claim(Class, Key, bBeginPanel);
	}

	void EndPanel()
	{
		TArray<FMMDrawAccess::FDrawFrame>& Frames = FMMDrawAccess::Stack();
		// The root panel ends with the draw, not here.
		if (!Frames.IsEmpty() && Frames.Last().Panels.Num() > 1)
		{
			FMMDrawAccess::FinishPanel(Frames.Last());
		}
	}

	bool WasClicked(UButton* Button)
	{
		UMMEventTracker* Tracker = FMMDrawAccess::TrackerFor(Button);
		if (!Tracker)
		{
			return false;
		}
		// Runs on every draw that asks, so the binding must be unique or one click would be
		// handled several times.
		Button->OnClicked.AddUniqueDynamic(Tracker, &UMMEventTracker::HandleClicked);
		return Tracker->bHappened;
	}

	// Default counts only when the key is first seen; later calls return whatever was last written
	// through the reference. Don't hold the reference across another call, since adding a key can
	// move the map's values.
	int32& Remembered(FName Key, int32 Default)
	{
		UMMWidget* Owner = GetDrawingWidget();
		if (!Owner)
		{
			static int32 Nobody = 0;
			// With no widget drawing, callers share this one value, reset on each call, so nothing
			// written to it is remembered.
			Nobody = Default;
			return Nobody;
		}
		return FMMDrawAccess::Remembered(*Owner).FindOrAdd(Key, Default);
	}

	bool WasToggled(UCheckBox* CheckBox)
	{
		UMMEventTracker* Tracker = FMMDrawAccess::TrackerFor(CheckBox);
		if (!Tracker)
		{
			return false;
		}
		CheckBox->OnCheckStateChanged.AddUniqueDynamic(Tracker, &UMMEventTracker::HandleCheckStateChanged);
		return Tracker->bHappened;
	}
}
