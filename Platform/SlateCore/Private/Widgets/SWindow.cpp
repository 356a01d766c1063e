/*
 * Stores a window's title and puts its declared content in the child slot.
 */
#include "Widgets/SWindow.h"

void SWindow::Construct(const FArguments& InArgs)
{
	Title = InArgs._Title;
	ChildSlot[InArgs._Content.Widget];
}
