// UMG widgets over the Slate layer: the Slate widget is built once and rebuilt after a release, properties
// reach it, panels keep their children, a button click broadcasts, an image brush follows its texture.
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"
#include "SlateTestSupport.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

// Compares UMG widgets with the live Slate widgets they build, often inside a small test panel
// that stacks its children in a vertical box. The panel mirrors its children into the box only
// while the box exists; a rebuild starts afresh from the list of children. Tests of layout, hover,
// clicks and paint keep one order: open a scoped window, set its content with TakeWidget, run a
// frame, then send input or read results. Clicks are counted by an object bound to the button's
// delegate. The last test converts colours and needs no widget.
UCLASS()
class UTestClickCounter : public UObject
{
	GENERATED_BODY(UTestClickCounter, UObject)

public:
	int32 Clicks = 0;
	void HandleClicked() { ++Clicks; }
};

IMPLEMENT_CLASS(UTestClickCounter)
{
	// Dynamic delegates call their target by function name, so AddDynamic in the button tests
	// relies on this entry.
	Class.Function(TEXT("HandleClicked"), &ThisClass::HandleClicked);
}

UCLASS()
class UTestColumn : public UPanelWidget
{
	GENERATED_BODY(UTestColumn, UPanelWidget)

public:
	// Without the reset the old box would live on here with its children's Slate widgets, and
	// OnSlotAdded would keep filling it.
	void ReleaseSlateResources(bool bReleaseChildren) override
	{
		Super::ReleaseSlateResources(bReleaseChildren);
		MyBox.Reset();
	}

protected:
	TSharedRef<SWidget> RebuildWidget() override
	{
		MyBox = SNew(SVerticalBox);
		// Picks up the children added while there was no box, in their order in the panel.
		for (UWidget* Child : GetAllChildren())
		{
			MyBox->AddSlot().AutoHeight()[Child->TakeWidget()];
		}
		return MyBox.ToSharedRef();
	}
	void OnSlotAdded(UPanelSlot* InSlot) override
	{
		// With no box yet there is nothing to update: RebuildWidget will take this child with the
		// rest.
		if (MyBox)
		{
			MyBox->AddSlot().AutoHeight()[InSlot->Content->TakeWidget()];
		}
	}
	void OnSlotRemoved(UPanelSlot* InSlot) override
	{
		// Looks up the cached Slate widget because that is what the box holds; TakeWidget could
		// build a new one just to remove it. The slot must still have its content when this is
		// called.
		if (MyBox && InSlot->Content && InSlot->Content->GetCachedWidget())
		{
			MyBox->RemoveSlot(InSlot->Content->GetCachedWidget().ToSharedRef());
		}
	}

	// Null before the first build and after a release, which the slot handlers read as "not
	// shown".
	TSharedPtr<SVerticalBox> MyBox;
};

IMPLEMENT_CLASS(UTestColumn)
{
}

namespace
{
	FSlateBrush Sized(double Width, double Height)
	{
		FSlateBrush Brush = FSlateColorBrush(FLinearColor::White, FName(TEXT("WhiteBrush")));
		Brush.ImageSize = FVector2D(Width, Height);
		return Brush;
	}
}

TEST(UMGWidget, TakeWidgetBuildsOnceAndAgainOnlyAfterARelease)
{
	UImage* Image = NewObject<UImage>(GetTransientPackage(), TEXT("Thumb"));
	EXPECT_FALSE(Image->GetCachedWidget().IsValid());
	const TSharedRef<SWidget> First = Image->TakeWidget();
	EXPECT_EQ(Image->TakeWidget(), First);
	EXPECT_EQ(Image->GetCachedWidget(), First);
	EXPECT_EQ(First->GetCreatorObjectName(), FName(TEXT("Thumb")));

	Image->ReleaseSlateResources(true);
	EXPECT_FALSE(Image->GetCachedWidget().IsValid());
	// First is still held, so the new widget cannot reuse its address and pass for the old one.
	const TSharedRef<SWidget> Second = Image->TakeWidget();
	EXPECT_NE(Second, First);
}

TEST(UMGWidget, PropertiesReachTheSlateWidgetWhenBuiltAndWhenChanged)
{
	UImage* Image = NewObject<UImage>();
	Image->SetVisibility(ESlateVisibility::Collapsed);
	Image->SetToolTipText(FText::FromString(TEXT("tip")));
	const TSharedRef<SWidget> Widget = Image->TakeWidget();
	EXPECT_EQ(Widget->GetVisibility(), EVisibility::Collapsed);
	EXPECT_EQ(Widget->GetToolTipText().ToString(), TEXT("tip"));

	Image->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	Image->SetRenderOpacity(0.25f);
	EXPECT_EQ(Widget->GetVisibility(), EVisibility::SelfHitTestInvisible);
	EXPECT_EQ(Widget->GetRenderOpacity(), 0.25f);
}

TEST(UMGWidget, DesiredSizeHoverAndGeometryComeFromTheShownWidget)
{
	SlateTest::FScopedWindow Screen(FVector2D(200, 100), 2.0f);
	UImage* Image = NewObject<UImage>();
	// With no Slate widget yet, the getters answer with a zero size and a scale of 1.
	EXPECT_EQ(Image->GetDesiredSize(), FVector2D(0, 0));
	EXPECT_EQ(Image->GetTickSpaceGeometry().Scale, 1.0f);
	Image->SetBrush(Sized(10, 6));
	UTestColumn* Column = NewObject<UTestColumn>();
	Column->AddChild(Image);
	Screen.Window->SetContent(Column->TakeWidget());
	// Desired size and geometry are worked out during a frame, so the checks below need one.
	Screen.Frame();
	EXPECT_EQ(Image->GetDesiredSize(), FVector2D(10, 6));
	EXPECT_EQ(Image->GetTickSpaceGeometry().Scale, 2.0f);
	EXPECT_FALSE(Image->IsHovered());
	// The image is the first row, 6 units high or 12 pixels at scale 2, so a point 4 down is on it
	// by either measure.
	SlateTest::MouseMove(FVector2D(4, 4));
	EXPECT_TRUE(Image->IsHovered());
	Image->SetKeyboardFocus();
	EXPECT_FALSE(Image->HasKeyboardFocus()) << "an image takes no keyboard focus";
}

TEST(UMGPanel, ChildrenMoveBetweenPanelsAndLeaveWithRemoveFromParent)
{
	UTestColumn* Left = NewObject<UTestColumn>();
	UTestColumn* Right = NewObject<UTestColumn>();
	UImage* A = NewObject<UImage>();
	UImage* B = NewObject<UImage>();
	Left->AddChild(A);
	Left->AddChild(B);
	// Built before the moves, so that the changes below must pass through the slot handlers to
	// reach the live box.
	const TSharedRef<SWidget> LiveLeft = Left->TakeWidget();
	EXPECT_EQ(Left->GetAllChildren(), (TArray<UWidget*>{A, B}));
	EXPECT_EQ(LiveLeft->GetChildren()->Num(), 2);

	// Nothing removes A from Left by hand: adding it to Right does, and the live box drops from
	// two children to one. Right has no box yet, so its own handler does nothing.
	Right->AddChild(A);
	EXPECT_EQ(Left->GetAllChildren(), TArray<UWidget*>{B});
	EXPECT_EQ(A->GetParent(), Right);
	EXPECT_EQ(LiveLeft->GetChildren()->Num(), 1);

	B->RemoveFromParent();
	EXPECT_EQ(Left->GetChildrenCount(), 0);
	EXPECT_EQ(B->GetParent(), nullptr);
	EXPECT_EQ(LiveLeft->GetChildren()->Num(), 0);
}

TEST(UMGPanel, ReleasingWithChildrenLetsEveryChildsSlateWidgetGo)
{
	for (const bool bReleaseChildren : {false, true})
	{
		UTestColumn* Column = NewObject<UTestColumn>();
		UImage* Child = NewObject<UImage>();
		Column->AddChild(Child);
		TSharedPtr<SWidget> Live = Column->TakeWidget();
		Column->ReleaseSlateResources(bReleaseChildren);
		// Drops the test's own hold on the column's Slate widget, and through it on the child's.
		// What is still valid below is kept by the widgets themselves.
		Live.Reset();
		EXPECT_FALSE(Column->GetCachedWidget().IsValid());
		EXPECT_EQ(Child->GetCachedWidget().IsValid(), !bReleaseChildren) << bReleaseChildren;
	}
}

TEST(UMGButton, AClickBroadcastsOnClickedByTheClickMethod)
{
	struct FCase
	{
		EButtonClickMethod::Type Method;
		int32 AfterPress;
		int32 AfterRelease;
	};
	// The counts are running totals: MouseDown has 1 after the press and still 1 after the
	// release, which must add no second click.
	const FCase Cases[] = {
		{EButtonClickMethod::DownAndUp, 0, 1},
		{EButtonClickMethod::MouseDown, 1, 1},
		{EButtonClickMethod::MouseUp, 0, 1},
	};
	for (const FCase& Case : Cases)
	{
		SlateTest::FScopedWindow Screen(FVector2D(100, 40));
		UButton* Button = NewObject<UButton>();
		Button->SetClickMethod(Case.Method);
		UTestClickCounter* Counter = NewObject<UTestClickCounter>();
		Button->OnClicked.AddDynamic(Counter, &UTestClickCounter::HandleClicked);
		Screen.Window->SetContent(Button->TakeWidget());
		Screen.Frame();
		SlateTest::MouseMove(FVector2D(50, 20));
		SlateTest::MouseDown(FVector2D(50, 20));
		EXPECT_EQ(Counter->Clicks, Case.AfterPress);
		SlateTest::MouseUp(FVector2D(50, 20));
		EXPECT_EQ(Counter->Clicks, Case.AfterRelease);
		EXPECT_TRUE(Button->GetCachedWidget()->HasKeyboardFocus()) << "a focusable button takes focus when clicked";
	}
}

TEST(UMGButton, AReleaseAwayFromAPressedButtonDoesNotClick)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 40));
	UButton* Button = NewObject<UButton>();
	UTestClickCounter* Counter = NewObject<UTestClickCounter>();
	Button->OnClicked.AddDynamic(Counter, &UTestClickCounter::HandleClicked);
	// In an auto-height row the button is only as tall as it asks to be, which leaves room below
	// it. As the window's whole content it would also cover the release point (90, 35).
	UTestColumn* Column = NewObject<UTestColumn>();
	Column->AddChild(Button);
	Screen.Window->SetContent(Column->TakeWidget());
	Screen.Frame();
	const FVector2D Centre = SlateTest::CentreOf(*Button->GetCachedWidget());
	SlateTest::MouseDown(Centre);
	EXPECT_TRUE(Button->IsPressed());
	// The press captured the mouse, so the button still hears this release and ends its pressed
	// state, but does not click.
	SlateTest::MouseUp(FVector2D(90, 35));
	EXPECT_EQ(Counter->Clicks, 0);
	EXPECT_FALSE(Button->IsPressed());
}

TEST(UMGImage, TheBrushFollowsTexturesAndMaterials)
{
	UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_Icon"));
	Texture->SetSize(64, 32);
	UMaterialInterface* Material = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_Icon"));
	UImage* Image = NewObject<UImage>();
	Image->SetBrushFromTexture(Texture, true);
	EXPECT_EQ(Image->GetBrush().GetResourceObject(), Texture);
	EXPECT_EQ(Image->GetBrush().GetResourceName(), FName(TEXT("T_Icon")));
	EXPECT_EQ(Image->GetBrush().ImageSize, FVector2D(64, 32));

	// A material brings no size of its own, so the brush keeps the 64 by 32 taken from the
	// texture.
	Image->SetBrushFromMaterial(Material);
	EXPECT_EQ(Image->GetBrush().GetResourceObject(), Material);
	EXPECT_EQ(Image->GetBrush().ImageSize, FVector2D(64, 32));

	Image->SetBrushFromTexture(nullptr);
	EXPECT_EQ(Image->GetBrush().GetResourceObject(), nullptr);
	EXPECT_TRUE(Image->GetBrush().GetResourceName().IsNone());
}

TEST(UMGImage, TheShownImagePaintsTheCurrentBrush)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 40));
	UImage* Image = NewObject<UImage>();
	FSlateBrush Brush = Sized(10, 10);
	Brush.DrawAs = ESlateBrushDrawType::Image;
	Brush.SetResourceName(FName(TEXT("Verbose")));
	Image->SetBrush(Brush);
	UTestColumn* Column = NewObject<UTestColumn>();
	Column->AddChild(Image);
	Screen.Window->SetContent(Column->TakeWidget());
	Screen.Frame();
	// The brush asks for 10 by 10; the column stretches the row to the window's width of 100 and
	// keeps its height of 10.
	EXPECT_EQ(SlateTest::PaintDump(*Image->GetCachedWidget(), Screen.Elements()), "L0 box 0,0 100x10 brush=Verbose tint=(1,1,1,1)\n");

	Brush.DrawAs = ESlateBrushDrawType::NoDrawType;
	Image->SetBrush(Brush);
	Screen.Frame();
	EXPECT_EQ(SlateTest::PaintDump(*Image->GetCachedWidget(), Screen.Elements()), "");
}

TEST(CoreColor, LinearColoursBecomeDisplayColoursThroughTheSrgbCurve)
{
	struct FCase
	{
		FLinearColor Linear;
		bool bSRGB;
		FColor Expected;
	};
	// Alpha never goes through the curve: 0.5 gives 188 for a colour but 127 for alpha. In the
	// last row 0.002 lies on the straight part near black, 12.92 * 0.002 = 0.0258, which gives 6
	// with the fraction dropped, not rounded to 7; 2 and -1 are clamped to 255 and 0.
	const FCase Cases[] = {
		{{0, 0, 0, 0}, true, {0, 0, 0, 0}},
		{{1, 1, 1, 1}, true, {255, 255, 255, 255}},
		{{0.5f, 0.5f, 0.5f, 0.5f}, true, {188, 188, 188, 127}},
		{{0.5f, 0.5f, 0.5f, 0.5f}, false, {127, 127, 127, 127}},
		{{0.002f, 0.2f, 2.0f, -1.0f}, true, {6, 124, 255, 0}},
	};
	for (const FCase& Case : Cases)
	{
		const FColor Display = Case.Linear.ToFColor(Case.bSRGB);
		// The channels are bytes and would print as characters without the casts.
		EXPECT_EQ(Display, Case.Expected) << int(Display.R) << "," << int(Display.G) << "," << int(Display.B) << "," << int(Display.A);
	}
}
