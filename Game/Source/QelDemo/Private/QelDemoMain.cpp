/*
 * Converts the UTF-8 arguments, without the program name, and returns RunDemo's exit code.
 */
#include "QelDemoHost.h"

#include <iostream>

int main(int argc, char** argv)
{
	TArray<FString> Args;
	for (int Index = 1; Index < argc; ++Index)
	{
		Args.Add(FString::FromUtf8(argv[Index]));
	}
	return QelGame::RunDemo(Args, std::cin, std::cout, std::cerr);
}
