// Compiled but never run: each pointer type of the public header fits its function.

#include <comprobe/comprobe.h>

// Initializing a pointer from a function makes the compiler compare the two types, so a changed
// signature shows up when this is built.
ComprobeInitializeTCTranslator initializeTranslator = InitializeTCTranslator;
ComprobeInitialize initialize = Initialize;
ComprobeUninitialize uninitialize = Uninitialize;
ComprobeIsInitialized isInitialized = IsInitialized;
ComprobeSetCallback setCallback = SetCallback;
ComprobeExecuteXMLCommand execute = ExecuteXMLCommand;
// Both functions that free a result share one pointer type.
ComprobeFreeLastResult frees[] = {FreeLastExecuteXMLCommandResult, FreeLastSetCallbackResult};
ComprobeKorAlloc allocate = KorAlloc;
ComprobeKorFree release = KorFree;
// One type covers all the environment queries, so a differing one would not fit the array.
ComprobeEnvironmentQuery queries[] = {dvmIsCorax,  dvmIsDiagsCD,    dvmIsOnline,        dvmIsFactory,
                                      dvmIsTrebel, dvmIsSurveyOnly, dvmUseHealthDriver, dvmIsWinPE};

#ifdef __cplusplus
// Only a C++ build checks these two.
ComprobeSetDataRepositoryProvider setProvider = SetDataRepositoryProvider;
ComprobeCreateTestComponentFailureLogFile markFailure = CreateTestComponentFailureLogFile;
#endif
