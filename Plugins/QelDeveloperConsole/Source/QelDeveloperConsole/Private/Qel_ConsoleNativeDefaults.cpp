#include "Qel_ConsoleNativeDefaults.h"

#include "Dom/JsonObject.h"

// The defaults file is not written or read yet: nothing is staged, and the describers see no file.
void QelConsole::ExportNativeDefaults()
{
}

TSharedPtr<FJsonObject> QelConsole::ReadExportedDefaults()
{
	return nullptr;
}

void QelConsole::PreloadExportedDefaults()
{
	ReadExportedDefaults();
}
