// Start-up and exit of the program.
#pragma once

[[noreturn]] void ProgramEntry();
void CreateGlobalObjects();
void DestroyGlobalObjects();

int InitModule2();
int InitModule4();
int InitModule5();
int InitModule6();
int InitModule7();
