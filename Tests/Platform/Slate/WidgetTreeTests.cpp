/*
 * Checks how widgets are built with the declarative syntax and how parent links follow them
 * through slots. SLabelled is the probe: its Construct copies its arguments into public fields,
 * which the tests read back. Each test builds a small tree of boxes and windows, changes it, and
 * then asks the children for their parent and the containers for their content. The rule behind
 * most of them is that a slot sets its child's parent on taking it, and clears that parent on
 * letting go only if it is still the slot's own.
 */
#include "SlateProbes.h"

#include "Widgets/SLeafWidget.h"
#include "Widgets/SNullWidget.h"

#include <gmock/gmock.h>

using namespace SlateTest;

namespace
{
	DECLARE_DELEGATE_RetVal(int32, FOnCount);

	// A widget with one argument of every kind and a required constructor argument.
	class SLabelled : public SLeafWidget
	{
	public:
		// An argument left out at the call site keeps the value given here, so Width defaults to
		// 120, while Label and OnCount start unset and unbound.
		SLATE_BEGIN_ARGS(SLabelled) : _Width(120) {}
			SLATE_ARGUMENT(int32, Width)
			SLATE_ATTRIBUTE(FString, Label)
			SLATE_EVENT(FOnCount, OnCount)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const FString& InRequired)
		{
			// InRequired is not part of the argument block: it is the extra parameter passed to
			// SNew after the type.
			Required = InRequired;
			Width = InArgs._Width;
			Label = InArgs._Label;
			OnCount = InArgs._OnCount;
		}

		FString Required;
		int32 Width = 0;
		TAttribute<FString> Label;
		FOnCount OnCount;
	};
}

TEST(SlateWidgets, SNewBuildsATreeWhoseChildrenKnowTheirParent)
{
	TSharedPtr<SLabelled> Exposed;
	const TSharedRef<SLabelled> First = SNew(SLabelled, TEXT("first"));
	// The slots are filled while this expression is evaluated, so SAssignNew has already set
	// Exposed by the time the statement ends.
	const TSharedRef<SVerticalBox> Box = SNew(SVerticalBox).Tag("Rows")
		+ SVerticalBox::Slot()[First]
		+ SVerticalBox::Slot()[SAssignNew(Exposed, SLabelled, TEXT("second"))];
	const TSharedRef<SWindow> Root = SNew(SWindow).Title(FText::FromString(TEXT("Main")))[Box];

	EXPECT_EQ(Box->GetTypeAsString(), FString(TEXT("SVerticalBox")));
	EXPECT_EQ(First->GetType(), FName("SLabelled"));
	EXPECT_EQ(Box->GetTag(), FName("Rows"));
	EXPECT_TRUE(First->GetTag().IsNone());
	EXPECT_EQ(Root->GetTitle().ToString(), FString(TEXT("Main")));

	ASSERT_EQ(Box->NumSlots(), 2);
	EXPECT_EQ(Box->GetChildren()->GetChildAt(0), First);
	ASSERT_TRUE(Exposed);
	EXPECT_EQ(Box->GetSlot(1).GetWidget(), Exposed);
	EXPECT_EQ(Exposed->Required, FString(TEXT("second")));
	EXPECT_EQ(First->GetParentWidget(), Box);
	EXPECT_EQ(Exposed->GetParentWidget(), Box);
	EXPECT_EQ(Box->GetParentWidget(), Root);
	EXPECT_EQ(Root->GetContent(), Box);
	// A window is the top of its tree and has no parent of its own.
	EXPECT_FALSE(Root->IsParentValid());
}

TEST(SlateWidgets, ArgumentsReachConstructWithTheirDefaults)
{
	// Counts how often the Label lambda runs; the number becomes part of the label's text.
	int32 Calls = 0;
	const TSharedRef<SLabelled> Defaults = SNew(SLabelled, TEXT("r"));
	const TSharedRef<SLabelled> Given = SNew(SLabelled, TEXT("r"))
		.Width(300)
		.Label_Lambda([&Calls] { return FString::Printf(TEXT("read %d"), ++Calls); })
		.OnCount_Lambda([] { return 7; })
		.Visibility(EVisibility::Hidden);

	EXPECT_EQ(Defaults->Width, 120);
	EXPECT_FALSE(Defaults->Label.IsSet());
	EXPECT_FALSE(Defaults->OnCount.IsBound());
	EXPECT_EQ(Defaults->GetVisibility(), EVisibility::Visible);

	EXPECT_EQ(Given->Width, 300);
	// The bound lambda runs on each Get(). That the first result is "read 1" also shows that
	// neither SNew nor Construct evaluated it.
	EXPECT_EQ(Given->Label.Get(), FString(TEXT("read 1")));
	EXPECT_EQ(Given->Label.Get(), FString(TEXT("read 2")));
	EXPECT_EQ(Given->OnCount.Execute(), 7);
	EXPECT_EQ(Given->GetVisibility(), EVisibility::Hidden);
}

TEST(SlateWidgets, VisibilityIsReadEachTimeItIsAskedFor)
{
	EVisibility Current = EVisibility::Visible;
	// The lambda reads Current through a reference, so changing the variable is enough to change
	// the answer, with no call on the widget.
	const TSharedRef<SLabelled> Widget = SNew(SLabelled, TEXT("r")).Visibility_Lambda([&Current] { return Current; });

	EXPECT_TRUE(Widget->GetVisibility().IsVisible());
	Current = EVisibility::Collapsed;
	EXPECT_EQ(Widget->GetVisibility(), EVisibility::Collapsed);
	EXPECT_EQ(Widget->GetVisibility().ToString(), FString(TEXT("Collapsed")));

	// Setting a plain value replaces the bound lambda, so the change to Current on the next line
	// no longer has any effect.
	Widget->SetVisibility(EVisibility::SelfHitTestInvisible);
	Current = EVisibility::Hidden;
	EXPECT_EQ(Widget->GetVisibility(), EVisibility::SelfHitTestInvisible);
}

TEST(SlateWidgets, AddSlotJoinsTheBoxAtTheEndOfTheStatement)
{
	const TSharedRef<SVerticalBox> Box = SNew(SVerticalBox);
	const TSharedRef<SLabelled> Row = SNew(SLabelled, TEXT("r"));

	Box->AddSlot()[Row];
	// A slot given no content is still added, and holds the shared null widget instead of a null
	// pointer.
	Box->AddSlot();

	ASSERT_EQ(Box->NumSlots(), 2);
	EXPECT_EQ(Box->GetSlot(0).GetWidget(), Row);
	EXPECT_EQ(Box->GetSlot(1).GetWidget(), SNullWidget::NullWidget);
	EXPECT_EQ(Row->GetParentWidget(), Box);
}

TEST(SlateWidgets, TakingAChildOutOfItsSlotClearsItsParent)
{
	const TSharedRef<SLabelled> A = SNew(SLabelled, TEXT("a"));
	const TSharedRef<SLabelled> B = SNew(SLabelled, TEXT("b"));
	const TSharedRef<SLabelled> C = SNew(SLabelled, TEXT("c"));
	const TSharedRef<SVerticalBox> Box = SNew(SVerticalBox) + SVerticalBox::Slot()[A] + SVerticalBox::Slot()[B];
	const TSharedRef<SWindow> Root = SNew(SWindow)[C];

	// Returns the index the child had, here 1 for the second slot. The repeated call finds nothing
	// and gives INDEX_NONE.
	EXPECT_EQ(Box->RemoveSlot(B), 1);
	EXPECT_EQ(Box->RemoveSlot(B), INDEX_NONE);
	EXPECT_FALSE(B->IsParentValid());
	EXPECT_EQ(A->GetParentWidget(), Box);

	Box->ClearChildren();
	EXPECT_EQ(Box->NumSlots(), 0);
	EXPECT_FALSE(A->IsParentValid());

	// Replacing the content has to do two things: release C, whose parent is cleared, and adopt A,
	// which ClearChildren() freed above.
	Root->SetContent(A);
	EXPECT_FALSE(C->IsParentValid());
	EXPECT_EQ(A->GetParentWidget(), Root);
}

TEST(SlateWidgets, AChildMovedToAnotherParentKeepsItsNewParentWhenTheOldSlotLetsGo)
{
	const TSharedRef<SLabelled> Child = SNew(SLabelled, TEXT("c"));
	const TSharedRef<SVerticalBox> Old = SNew(SVerticalBox) + SVerticalBox::Slot()[Child];
	// Child is not taken out of Old first, so for a moment both containers hold it while its
	// parent is already New.
	const TSharedRef<SWindow> New = SNew(SWindow)[Child];

	// Old releases a child that now belongs to New. Clearing the parent without comparing it first
	// would cut Child off from the window that holds it.
	Old->ClearChildren();

	EXPECT_EQ(Child->GetParentWidget(), New);
}

TEST(SlateWidgets, TheNullWidgetNeverTakesAParent)
{
	const TSharedRef<SVerticalBox> Box = SNew(SVerticalBox) + SVerticalBox::Slot() + SVerticalBox::Slot();
	const TSharedRef<SWindow> Root = SNew(SWindow);

	EXPECT_EQ(Box->GetSlot(0).GetWidget(), SNullWidget::NullWidget);
	EXPECT_EQ(Root->GetContent(), SNullWidget::NullWidget);
	// One null widget is shared by both box slots and the window, so no single parent could be
	// right for it.
	EXPECT_FALSE(SNullWidget::NullWidget->IsParentValid());
	EXPECT_EQ(SNullWidget::NullWidget->GetTypeAsString(), FString(TEXT("SNullWidget")));
	EXPECT_EQ(SNullWidget::NullWidget->GetAllChildren()->Num(), 0);
	EXPECT_FALSE(SNullWidget::NullWidget->SupportsKeyboardFocus());
}

TEST(SlateWidgets, ADestroyedParentLeavesItsChildrenWithoutOne)
{
	const TSharedRef<SLabelled> Child = SNew(SLabelled, TEXT("c"));
	{
		// The box lives only inside this block, whereas Child is also held outside it and survives
		// the box.
		const TSharedRef<SVerticalBox> Box = SNew(SVerticalBox) + SVerticalBox::Slot()[Child];
		ASSERT_TRUE(Child->IsParentValid());
	}
	EXPECT_FALSE(Child->IsParentValid());
	EXPECT_EQ(Child->GetParentWidget(), nullptr);
}
