// FAppStyle: the application's style, made on first use. Its entries:
//   "WhiteBrush"                 a solid white box brush
//   "NoBrush"                    draws nothing
//   "NormalText"                 FTextBlockStyle, Regular 10, (0.8, 0.8, 0.8, 1)
//   "NormalFont"                 Regular 10
//   "PropertyWindow.NormalFont"  Regular 8
//   "Button"                     FButtonStyle: boxes (0.15, 0.15, 0.15) normal, (0.22, 0.22, 0.22) hovered,
//                                (0.08, 0.08, 0.08) pressed; padding (4, 2), pressed (4, 3, 4, 1)
//   "Scrollbar"                  FScrollBarStyle: track (0.05, 0.05, 0.05, 0.5), thumb (0.5, 0.5, 0.5),
//                                hovered (0.65, 0.65, 0.65), dragged (0.8, 0.8, 0.8), thickness 8
// Widgets that add controls add their entries here.
#pragma once

#include "CoreMinimal.h"
#include "Styling/ISlateStyle.h"

class FAppStyle
{
public:
	static const ISlateStyle& Get();
	static const FName& GetAppStyleSetName();
	static const FSlateBrush* GetBrush(const FName PropertyName) { return Get().GetBrush(PropertyName); }
	template <typename WidgetStyleType>
	static const WidgetStyleType& GetWidgetStyle(const FName PropertyName) { return Get().GetWidgetStyle<WidgetStyleType>(PropertyName); }
	static FSlateFontInfo GetFontStyle(const FName PropertyName) { return Get().GetFontStyle(PropertyName); }
};
