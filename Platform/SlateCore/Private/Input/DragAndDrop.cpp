/*
 * Fills the operation's decorator widget from GetDefaultDecorator when Construct is called.
 */
#include "Input/DragAndDrop.h"

#include "Widgets/SWidget.h"

void FDragDropOperation::Construct()
{
	DecoratorWidget = GetDefaultDecorator();
}
