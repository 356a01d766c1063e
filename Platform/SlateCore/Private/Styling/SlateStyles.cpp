/*
 * Implements style lookup and builds the application's built-in style set. Values live in one map
 * per kind, and the getters join property name and specifier into a key before searching. A
 * missing entry gives a fallback value instead of an error. FAppStyle::Get builds the set on its
 * first call and returns that same set from then on.
 */
#include "Brushes/SlateRoundedBoxBrush.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateTypes.h"
#include "UObject/Object.h"

// The name follows the object: passing null also clears any name set earlier.
void FSlateBrush::SetResourceObject(UObject* InResourceObject)
{
	ResourceObject = InResourceObject;
	ResourceName = InResourceObject ? InResourceObject->GetFName() : NAME_None;
}

const FName FTextBlockStyle::TypeName(TEXT("FTextBlockStyle"));
const FName FButtonStyle::TypeName(TEXT("FButtonStyle"));
const FName FScrollBarStyle::TypeName(TEXT("FScrollBarStyle"));
const FName FEditableTextStyle::TypeName(TEXT("FEditableTextStyle"));
const FName FCheckBoxStyle::TypeName(TEXT("FCheckBoxStyle"));

// The default is built on the first call and shared by later callers, so the returned reference
// stays valid while the program runs. The other GetDefault methods work the same way.
const FTextBlockStyle& FTextBlockStyle::GetDefault()
{
	static const FTextBlockStyle Default;
	return Default;
}

const FButtonStyle& FButtonStyle::GetDefault()
{
	static const FButtonStyle Default;
	return Default;
}

const FScrollBarStyle& FScrollBarStyle::GetDefault()
{
	static const FScrollBarStyle Default;
	return Default;
}

FSlateStyleSet::FSlateStyleSet(const FName& InStyleSetName)
	: StyleSetName(InStyleSetName)
{
}

FSlateStyleSet::~FSlateStyleSet() = default;

// The set takes ownership of the brush, so it must come from new and must not be deleted by the
// caller. Setting a name again deletes the earlier brush, and pointers obtained from GetBrush for
// that name then dangle.
void FSlateStyleSet::Set(const FName PropertyName, FSlateBrush* InBrush)
{
	BrushResources[Key(PropertyName)] = std::unique_ptr<FSlateBrush>(InBrush);
}

// An unknown name gives a shared FSlateNoResource instead of null. Use GetOptionalBrush when a
// missing brush has to be told apart.
const FSlateBrush* FSlateStyleSet::GetBrush(const FName PropertyName, const ANSICHAR* Specifier) const
{
	static const FSlateNoResource NoResource;
	return GetOptionalBrush(PropertyName, Specifier, &NoResource);
}

// A brush that is found stays owned by the set, while DefaultBrush is handed back untouched and
// may be null.
const FSlateBrush* FSlateStyleSet::GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier, const FSlateBrush* const DefaultBrush) const
{
	const auto Found = BrushResources.find(Key(Join(PropertyName, Specifier)));
	return Found != BrushResources.end() ? Found->second.get() : DefaultBrush;
}

FSlateFontInfo FSlateStyleSet::GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const auto Found = FontInfoResources.find(Key(Join(PropertyName, Specifier)));
	return Found != FontInfoResources.end() ? Found->second : FSlateFontInfo();
}

const FLinearColor& FSlateStyleSet::GetColor(const FName PropertyName, const ANSICHAR* Specifier) const
{
	// The fallback is static because the method returns a reference, which must outlive the call.
	static const FLinearColor Default = FLinearColor::White;
	const auto Found = ColorValues.find(Key(Join(PropertyName, Specifier)));
	return Found != ColorValues.end() ? Found->second : Default;
}

float FSlateStyleSet::GetFloat(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const auto Found = FloatValues.find(Key(Join(PropertyName, Specifier)));
	// A missing value reads as 0, which can't be told apart from a stored 0.
	return Found != FloatValues.end() ? Found->second : 0.0f;
}

// Styles are keyed by name alone, so the type name is checked as well. Asking for a name that
// holds another style type gives null, which keeps a caller from treating it as the wrong type.
const FSlateWidgetStyle* FSlateStyleSet::FindWidgetStyle(const FName DesiredTypeName, const FName StyleName) const
{
	const auto Found = WidgetStyleValues.find(Key(StyleName));
	if (Found == WidgetStyleValues.end() || Found->second->GetTypeName() != DesiredTypeName)
	{
		return nullptr;
	}
	return Found->second.get();
}

const FEditableTextStyle& FEditableTextStyle::GetDefault()
{
	// Unlike the other defaults, this one sets a brush: a white caret image.
	static const FEditableTextStyle Default = FEditableTextStyle().SetCaretImage(FSlateColorBrush(FLinearColor::White, FName(TEXT("WhiteBrush"))));
	return Default;
}

const FCheckBoxStyle& FCheckBoxStyle::GetDefault()
{
	static const FCheckBoxStyle Default;
	return Default;
}

namespace
{
	// Makes a flat brush in the given colour; the resource name is the same for every colour.
	FSlateColorBrush Solid(const FLinearColor& Color) { return FSlateColorBrush(Color, FName(TEXT("WhiteBrush"))); }

	TSharedRef<FSlateStyleSet> MakeAppStyle()
	{
		TSharedRef<FSlateStyleSet> Style = MakeShared<FSlateStyleSet>(FAppStyle::GetAppStyleSetName());
		// The brushes made with new pass into the set's ownership.
		Style->Set(TEXT("WhiteBrush"), new FSlateColorBrush(FLinearColor::White, FName(TEXT("WhiteBrush"))));
		Style->Set(TEXT("NoBrush"), new FSlateNoResource());
		Style->Set(TEXT("NormalFont"), FSlateFontInfo(FName(TEXT("Regular")), 10.0f));
		Style->Set(TEXT("PropertyWindow.NormalFont"), FSlateFontInfo(FName(TEXT("Regular")), 8.0f));
		Style->Set(TEXT("NormalText"), FTextBlockStyle().SetFont(FSlateFontInfo(FName(TEXT("Regular")), 10.0f)).SetColorAndOpacity(FLinearColor(0.8f, 0.8f, 0.8f, 1.0f)));
		// Both paddings add up to 4 units vertically: 2 + 2 normally, 3 + 1 when pressed. The
		// content therefore moves down one unit on a press while the button keeps its size. Keep
		// the sums equal when changing either.
		Style->Set(TEXT("Button"), FButtonStyle()
			.SetNormal(Solid(FLinearColor(0.15f, 0.15f, 0.15f, 1.0f)))
			.SetHovered(Solid(FLinearColor(0.22f, 0.22f, 0.22f, 1.0f)))
			.SetPressed(Solid(FLinearColor(0.08f, 0.08f, 0.08f, 1.0f)))
			.SetDisabled(Solid(FLinearColor(0.1f, 0.1f, 0.1f, 1.0f)))
			.SetNormalPadding(FMargin(4.0f, 2.0f))
			.SetPressedPadding(FMargin(4.0f, 3.0f, 4.0f, 1.0f)));
		Style->Set(TEXT("Scrollbar"), FScrollBarStyle()
			.SetVerticalBackgroundImage(Solid(FLinearColor(0.05f, 0.05f, 0.05f, 0.5f)))
			.SetHorizontalBackgroundImage(Solid(FLinearColor(0.05f, 0.05f, 0.05f, 0.5f)))
			.SetNormalThumbImage(Solid(FLinearColor(0.5f, 0.5f, 0.5f, 1.0f)))
			.SetHoveredThumbImage(Solid(FLinearColor(0.65f, 0.65f, 0.65f, 1.0f)))
			.SetDraggedThumbImage(Solid(FLinearColor(0.8f, 0.8f, 0.8f, 1.0f)))
			.SetThickness(8.0f));
		Style->Set(TEXT("NormalEditableText"), FEditableTextStyle()
			.SetFont(FSlateFontInfo(FName(TEXT("Regular")), 10.0f))
			.SetCaretImage(Solid(FLinearColor::White)));
		// A 12-unit box is one terminal cell wide.
		const auto CheckImage = [](const FLinearColor& Color)
		{
			FSlateColorBrush Brush = Solid(Color);
			// The size is set on a local copy, so other brushes from Solid keep their own. All
			// four check box images go through this helper, so changing state does not change the
			// image size.
			Brush.ImageSize = FVector2D(12.0, 12.0);
			return Brush;
		};
		Style->Set(TEXT("Checkbox"), FCheckBoxStyle()
			.SetUncheckedImage(CheckImage(FLinearColor(0.18f, 0.2f, 0.23f, 1.0f)))
			.SetUncheckedHoveredImage(CheckImage(FLinearColor(0.28f, 0.3f, 0.34f, 1.0f)))
			.SetCheckedImage(CheckImage(FLinearColor(0.3f, 0.62f, 0.9f, 1.0f)))
			.SetCheckedHoveredImage(CheckImage(FLinearColor(0.45f, 0.72f, 0.95f, 1.0f))));
		return Style;
	}
}

const FName& FAppStyle::GetAppStyleSetName()
{
	// A function-local static is ready whenever it is first asked for, so MakeAppStyle does not
	// depend on the order in which globals are initialised.
	static const FName Name(TEXT("CoreStyle"));
	return Name;
}

const ISlateStyle& FAppStyle::Get()
{
	// The static reference keeps the set alive, which makes returning a plain reference valid.
	static const TSharedRef<FSlateStyleSet> Style = MakeAppStyle();
	return *Style;
}
