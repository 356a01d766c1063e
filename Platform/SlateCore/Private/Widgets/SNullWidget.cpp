/*
 * Makes the leaf widget that fills empty slots.
 */
#include "Widgets/SNullWidget.h"

#include "Widgets/SLeafWidget.h"

namespace
{
	class SNullWidgetContent final : public SLeafWidget
	{
	public:
		// Named here because MakeShared bypasses SNew, which would otherwise set it.
		SNullWidgetContent() { SetDebugInfo("SNullWidget"); }
	};
}

TSharedRef<SWidget> SNullWidget::MakeNullWidget()
{
	return MakeShared<SNullWidgetContent>();
}
