#include "Widgets/SNullWidget.h"

#include "Widgets/SLeafWidget.h"

namespace
{
	class SNullWidgetContent final : public SLeafWidget
	{
	public:
		// Hidden, so that an empty slot is never painted nor hit: events over it reach the slot's owner.
		SNullWidgetContent()
		{
			SetDebugInfo("SNullWidget");
			SetVisibility(EVisibility::Hidden);
		}

	protected:
		FVector2D ComputeDesiredSize(float) const override { return FVector2D::ZeroVector; }
		int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId, const FWidgetStyle&, bool) const override
		{
			return LayerId;
		}
	};
}

TSharedRef<SWidget> SNullWidget::MakeNullWidget()
{
	return MakeShared<SNullWidgetContent>();
}
