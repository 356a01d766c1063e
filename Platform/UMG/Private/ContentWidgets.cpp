// The UMG content widgets and leaves the console's script view composes: borders, size boxes, check boxes,
// menu anchors, text blocks and spacers.
#include "Blueprint/UserWidget.h"
#include "Components/Border.h"
#include "Components/CheckBox.h"
#include "Components/MenuAnchor.h"
#include "Components/SizeBox.h"
#include "Components/Spacer.h"
#include "Components/TextBlock.h"
#include "Engine/LocalPlayer.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/SNullWidget.h"
#include "WidgetSettings.h"
#include "Widgets/Text/STextBlock.h"

#include <algorithm>

IMPLEMENT_CLASS(UBorder) {}
IMPLEMENT_CLASS(USizeBox) {}
IMPLEMENT_CLASS(UCheckBox) {}
// MenuClass is the fallback source of the menu; a bound OnGetUserMenuContentEvent takes precedence
// over it.
IMPLEMENT_CLASS(UMenuAnchor)
{
	Class.Property(TEXT("MenuClass"), &ThisClass::MenuClass);
}
IMPLEMENT_CLASS(UTextBlock) {}
IMPLEMENT_CLASS(USpacer) {}

using UMGSettings::Assign;
using UMGSettings::ShowContent;
using UMGSettings::SlateOf;

// --- Border ---

UBorder::UBorder()
{
	// A plain white brush leaves the colouring to BrushColor, which reaches the live border
	// separately as its background colour.
	Background = FSlateColorBrush(FLinearColor::White, FName(TEXT("WhiteBrush")));
}

void UBorder::SetBrushColor(FLinearColor InBrushColor)
{
	// Assign runs before MyBorder is tested, so a colour set while no live border exists is still
	// stored; SynchronizeProperties delivers it later. The other setters of this class rely on the
	// same order.
	if (Assign(BrushColor, InBrushColor) && MyBorder)
	{
		MyBorder->SetBorderBackgroundColor(FSlateColor(BrushColor));
	}
}

void UBorder::SetPadding(FMargin InPadding)
{
	if (Assign(Padding, InPadding) && MyBorder)
	{
		MyBorder->SetPadding(Padding);
	}
}

void UBorder::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	if (Assign(HorizontalAlignment, InHorizontalAlignment) && MyBorder)
	{
		MyBorder->SetHAlign(HorizontalAlignment);
	}
}

void UBorder::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	if (Assign(VerticalAlignment, InVerticalAlignment) && MyBorder)
	{
		MyBorder->SetVAlign(VerticalAlignment);
	}
}

void UBorder::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	// Brings a freshly built border up to date: RebuildWidget sets only the brush and the content,
	// so colour, padding and alignment arrive here.
	if (MyBorder)
	{
		MyBorder->SetBorderBackgroundColor(FSlateColor(BrushColor));
		MyBorder->SetPadding(Padding);
		MyBorder->SetHAlign(HorizontalAlignment);
		MyBorder->SetVAlign(VerticalAlignment);
	}
}

TSharedRef<SWidget> UBorder::RebuildWidget()
{
	// The border is given the address of Background, so that member has to stay valid for as long
	// as the live border uses it.
	MyBorder = SNew(SBorder).BorderImage(&Background)[SlateOf(GetContent())];
	return MyBorder.ToSharedRef();
}

void UBorder::OnSlotAdded(UPanelSlot* InSlot)
{
	ShowContent(MyBorder, InSlot);
}

void UBorder::OnSlotRemoved(UPanelSlot*)
{
	// UPanelWidget::RemoveChildAt clears the slot's Content only after this hook, so passing the
	// slot on would show the removed child again. Null empties the border instead.
	ShowContent(MyBorder, nullptr);
}

void UBorder::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// Drops only this object's reference; the border lives on if something else still holds it.
	// From here on setters change just the stored properties.
	MyBorder.Reset();
}

// --- Size box ---

void USizeBox::SetWidthOverride(float InWidthOverride)
{
	// An override of 0 is a set value and differs from having no override, which is why the
	// property is optional instead of using a special number.
	if (Assign(WidthOverride, TOptional<float>(InWidthOverride)))
	{
		SynchronizeProperties();
	}
}

void USizeBox::ClearWidthOverride()
{
	// Assigning an unset optional removes the override; SynchronizeProperties then sends an unset
	// FOptionalSize to the live box.
	if (Assign(WidthOverride, TOptional<float>()))
	{
		SynchronizeProperties();
	}
}

void USizeBox::SetHeightOverride(float InHeightOverride)
{
	if (Assign(HeightOverride, TOptional<float>(InHeightOverride)))
	{
		SynchronizeProperties();
	}
}

void USizeBox::ClearHeightOverride()
{
	if (Assign(HeightOverride, TOptional<float>()))
	{
		SynchronizeProperties();
	}
}

void USizeBox::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	// The setters call this method directly, so it also runs while there is no live box.
	if (!MySizeBox)
	{
		return;
	}
	// Translates between the two optional types: a width of 200 becomes FOptionalSize(200), an
	// unset one becomes the default FOptionalSize.
	const auto Optional = [](const TOptional<float>& Value) { return Value.IsSet() ? FOptionalSize(Value.GetValue()) : FOptionalSize(); };
	MySizeBox->SetWidthOverride(Optional(WidthOverride));
	MySizeBox->SetHeightOverride(Optional(HeightOverride));
}

TSharedRef<SWidget> USizeBox::RebuildWidget()
{
	// Built without overrides; those come from SynchronizeProperties.
	MySizeBox = SNew(SBox)[SlateOf(GetContent())];
	return MySizeBox.ToSharedRef();
}

void USizeBox::OnSlotAdded(UPanelSlot* InSlot)
{
	ShowContent(MySizeBox, InSlot);
}

void USizeBox::OnSlotRemoved(UPanelSlot*)
{
	ShowContent(MySizeBox, nullptr);
}

void USizeBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MySizeBox.Reset();
}

// --- Check box ---

UCheckBox::UCheckBox()
	: WidgetStyle(FAppStyle::Get().GetWidgetStyle<FCheckBoxStyle>(TEXT("Checkbox")))
{
}

TSharedRef<SWidget> UCheckBox::RebuildWidget()
{
	// The checked state is bound to GetCheckedState rather than copied, so the live check box asks
	// this object for it and no setter has to push it. The style goes over by address.
	MyCheckbox = SNew(SCheckBox)
		.Style(&WidgetStyle)
		.IsFocusable(IsFocusable)
		.IsChecked(TAttribute<ECheckBoxState>::Create(TAttribute<ECheckBoxState>::FGetter::CreateUObject(this, &UCheckBox::GetCheckedState)))
		.OnCheckStateChanged(FOnCheckStateChanged::CreateUObject(this, &UCheckBox::SlateOnCheckStateChangedCallback))
		[SlateOf(GetContent())];
	return MyCheckbox.ToSharedRef();
}

void UCheckBox::SlateOnCheckStateChangedCallback(ECheckBoxState NewState)
{
	// Stored before the broadcast, so a listener that reads the state back already sees the new
	// value. Listeners get a bool that is true only for Checked; an undetermined state is reported
	// as false.
	CheckedState = NewState;
	OnCheckStateChanged.Broadcast(NewState == ECheckBoxState::Checked);
}

void UCheckBox::OnSlotAdded(UPanelSlot* InSlot)
{
	ShowContent(MyCheckbox, InSlot);
}

void UCheckBox::OnSlotRemoved(UPanelSlot*)
{
	ShowContent(MyCheckbox, nullptr);
}

void UCheckBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyCheckbox.Reset();
}

// --- Menu anchor ---

TSharedRef<SWidget> UMenuAnchor::RebuildWidget()
{
	// The menu itself is not built here. The anchor gets a delegate and asks for the content
	// through HandleGetMenuContent.
	MyMenuAnchor = SNew(SMenuAnchor)
		.Placement(Placement)
		.OnGetMenuContent(FOnGetContent::CreateUObject(this, &UMenuAnchor::HandleGetMenuContent))
		[SlateOf(GetContent())];
	return MyMenuAnchor.ToSharedRef();
}

TSharedRef<SWidget> UMenuAnchor::HandleGetMenuContent()
{
	UUserWidget* Menu = nullptr;
	// A bound event decides alone: if it returns null the menu is empty, and MenuClass is not
	// tried.
	if (OnGetUserMenuContentEvent.IsBound())
	{
		Menu = OnGetUserMenuContentEvent.Execute();
	}
	else if (MenuClass.Get())
	{
		Menu = UUserWidget::CreateWidgetInstance(*this, MenuClass, NAME_None);
	}
	// The delegate must return a valid reference, so a missing menu becomes the null widget.
	return Menu ? Menu->TakeWidget() : SNullWidget::NullWidget;
}

void UMenuAnchor::Open(bool bFocusMenu)
{
	// Does nothing before the live anchor is built, and an open menu is not opened a second time.
	if (MyMenuAnchor && !MyMenuAnchor->IsOpen())
	{
		const ULocalPlayer* Player = GetOwningLocalPlayer();
		// The user index must not be negative: controller id 2 gives user 2, while an id of -1 or
		// a missing player gives user 0.
		MyMenuAnchor->SetIsOpen(true, bFocusMenu, Player ? std::max(0, Player->GetControllerId()) : 0);
	}
}

void UMenuAnchor::Close()
{
	if (MyMenuAnchor)
	{
		MyMenuAnchor->SetIsOpen(false);
	}
}

bool UMenuAnchor::IsOpen() const
{
	return MyMenuAnchor && MyMenuAnchor->IsOpen();
}

bool UMenuAnchor::ShouldOpenDueToClick() const
{
	// Without a live anchor no menu can be open, so a click may open one.
	return !MyMenuAnchor || MyMenuAnchor->ShouldOpenDueToClick();
}

void UMenuAnchor::OnSlotAdded(UPanelSlot* InSlot)
{
	ShowContent(MyMenuAnchor, InSlot);
}

void UMenuAnchor::OnSlotRemoved(UPanelSlot*)
{
	ShowContent(MyMenuAnchor, nullptr);
}

void UMenuAnchor::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyMenuAnchor.Reset();
}

// --- Text block ---

UTextBlock::UTextBlock()
	: Font(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), 10.0f))
{
}

void UTextBlock::SetText(FText InText)
{
	// Texts that compare equal leave both the stored text and the live block untouched.
	if (!Text.EqualTo(InText))
	{
		Text = InText;
		if (MyTextBlock)
		{
			MyTextBlock->SetText(Text);
		}
	}
}

void UTextBlock::SetColorAndOpacity(FSlateColor InColorAndOpacity)
{
	if (Assign(ColorAndOpacity, InColorAndOpacity) && MyTextBlock)
	{
		MyTextBlock->SetColorAndOpacity(ColorAndOpacity);
	}
}

void UTextBlock::SetFont(FSlateFontInfo InFontInfo)
{
	if (Assign(Font, InFontInfo) && MyTextBlock)
	{
		MyTextBlock->SetFont(Font);
	}
}

void UTextBlock::SetAutoWrapText(bool InAutoTextWrap)
{
	// The property is written even without a live block, as the left operand runs first.
	if (Assign(AutoWrapText, InAutoTextWrap) && MyTextBlock)
	{
		MyTextBlock->SetAutoWrapText(AutoWrapText);
	}
}

void UTextBlock::SetTextOverflowPolicy(ETextOverflowPolicy InOverflowPolicy)
{
	if (Assign(OverflowPolicy, InOverflowPolicy) && MyTextBlock)
	{
		MyTextBlock->SetOverflowPolicy(OverflowPolicy);
	}
}

void UTextBlock::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (MyTextBlock)
	{
		// The live block is created with no arguments, so text, colour, font, wrapping and
		// overflow all come from here. A new property needs a line here as well as in its setter.
		MyTextBlock->SetText(Text);
		MyTextBlock->SetColorAndOpacity(ColorAndOpacity);
		MyTextBlock->SetFont(Font);
		MyTextBlock->SetAutoWrapText(AutoWrapText);
		MyTextBlock->SetOverflowPolicy(OverflowPolicy);
	}
}

TSharedRef<SWidget> UTextBlock::RebuildWidget()
{
	MyTextBlock = SNew(STextBlock);
	return MyTextBlock.ToSharedRef();
}

void UTextBlock::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyTextBlock.Reset();
}

// --- Spacer ---

void USpacer::SetSize(FVector2D InSize)
{
	if (Assign(Size, InSize) && MySpacer)
	{
		MySpacer->SetSize(Size);
	}
}

void USpacer::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (MySpacer)
	{
		MySpacer->SetSize(Size);
	}
}

TSharedRef<SWidget> USpacer::RebuildWidget()
{
	// The size is already passed at construction; SynchronizeProperties sends it again so that
	// later changes to the property also arrive.
	MySpacer = SNew(SSpacer).Size(Size);
	return MySpacer.ToSharedRef();
}

void USpacer::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MySpacer.Reset();
}
