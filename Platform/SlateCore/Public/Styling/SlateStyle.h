// FSlateStyleSet: a named style made in code. Set stores a copy of a widget style, font, colour or float
// under a name, or takes ownership of a brush; a later Set of the same name replaces it. Sets made by the
// console keep themselves (a function-local static) and are not registered anywhere.
#pragma once

#include "CoreMinimal.h"
#include "Styling/ISlateStyle.h"

#include <map>
#include <memory>

class FSlateStyleSet : public ISlateStyle
{
public:
	explicit FSlateStyleSet(const FName& InStyleSetName);
	~FSlateStyleSet() override;

	const FName& GetStyleSetName() const override { return StyleSetName; }
	void SetContentRoot(const FString& InContentRootDir) { ContentRootDir = InContentRootDir; }
	FString RootToContentDir(const FString& RelativePath, const TCHAR* Extension = TEXT(".png")) const { return ContentRootDir / (RelativePath + Extension); }

	template <typename WidgetStyleType>
		requires std::is_base_of_v<FSlateWidgetStyle, WidgetStyleType>
	void Set(const FName PropertyName, const WidgetStyleType& InStyleDefintion)
	{
		WidgetStyleValues[Key(PropertyName)] = std::make_shared<WidgetStyleType>(InStyleDefintion);
	}
	// Takes ownership of the brush.
	void Set(const FName PropertyName, FSlateBrush* InBrush);
	void Set(const FName PropertyName, const FSlateFontInfo& InFontInfo) { FontInfoResources[Key(PropertyName)] = InFontInfo; }
	void Set(const FName PropertyName, const FLinearColor& InColor) { ColorValues[Key(PropertyName)] = InColor; }
	void Set(const FName PropertyName, float InFloat) { FloatValues[Key(PropertyName)] = InFloat; }

	const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = nullptr) const override;
	FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FSlateWidgetStyle* FindWidgetStyle(const FName DesiredTypeName, const FName StyleName) const override;

private:
	// Names compare as the engine's do, ignoring case.
	static FString Key(FName Name) { return Name.ToString().ToLower(); }

	FName StyleSetName;
	FString ContentRootDir;
	std::map<FString, std::shared_ptr<FSlateWidgetStyle>> WidgetStyleValues;
	std::map<FString, std::unique_ptr<FSlateBrush>> BrushResources;
	std::map<FString, FSlateFontInfo> FontInfoResources;
	std::map<FString, FLinearColor> ColorValues;
	std::map<FString, float> FloatValues;
};
