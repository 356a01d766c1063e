// ISlateStyle: named brushes, fonts, colours and widget styles. A lookup of a missing name (or a widget style
// of another type) gives the type's default and, for brushes, the "no resource" brush; HasWidgetStyle tells
// the two apart.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Math/Color.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateWidgetStyle.h"

class ISlateStyle
{
public:
	virtual ~ISlateStyle() = default;

	virtual const FName& GetStyleSetName() const = 0;
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = nullptr) const = 0;
	virtual FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual const FSlateWidgetStyle* FindWidgetStyle(const FName DesiredTypeName, const FName StyleName) const = 0;

	template <typename WidgetStyleType>
	const WidgetStyleType& GetWidgetStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const
	{
		const FSlateWidgetStyle* Found = FindWidgetStyle(WidgetStyleType::TypeName, Join(PropertyName, Specifier));
		return Found ? static_cast<const WidgetStyleType&>(*Found) : WidgetStyleType::GetDefault();
	}
	template <typename WidgetStyleType>
	bool HasWidgetStyle(const FName StyleName) const
	{
		return FindWidgetStyle(WidgetStyleType::TypeName, StyleName) != nullptr;
	}

protected:
	static FName Join(FName A, const ANSICHAR* B) { return B ? FName(A.ToString() + FString(B)) : A; }
};
