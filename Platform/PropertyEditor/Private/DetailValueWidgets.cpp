#include "DetailValueWidgets.h"

#include "SDetailsView.h"
#include "Styling/AppStyle.h"
#include "Widgets/Text/STextBlock.h"

namespace QelDetails
{
	TSharedRef<SWidget> MakeValueWidget(const TSharedRef<SDetailsView>& View, const FProperty& Property, const FString& Path)
	{
		const TWeakPtr<SDetailsView> WeakView = View;
		return SNew(STextBlock)
			.TextStyle(&FAppStyle::Get().GetWidgetStyle<FTextBlockStyle>(TEXT("NormalText")))
			.Text(TAttribute<FText>::CreateLambda([WeakView, Path] {
				const TSharedPtr<SDetailsView> Pinned = WeakView.Pin();
				return Pinned ? FText::FromString(Pinned->GetValueText(Path)) : FText::GetEmpty();
			}));
	}
}
