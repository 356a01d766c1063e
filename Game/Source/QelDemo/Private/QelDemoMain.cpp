#include "QelDemoHost.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
	TArray<FString> Args;
	for (int Index = 1; Index < argc; ++Index)
	{
		Args.Add(FString::FromUtf8(argv[Index]));
	}
	QelGame::FDemoDescriptorLines Lines(STDIN_FILENO);
	return QelGame::RunDemo(Args, Lines, std::cout, std::cerr, isatty(STDOUT_FILENO) != 0);
}
