# The INI store as the settings file, save slots and slot summaries read it.
tembrow_fuzzer(fuzz_ini_reader ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ini_reader.cpp
  ${CMAKE_SOURCE_DIR}/src/save/IniDocument.cpp ${CMAKE_SOURCE_DIR}/src/save/IniManager.cpp
  ${CMAKE_SOURCE_DIR}/src/save/FileStore.cpp ${CMAKE_SOURCE_DIR}/src/save/SaveBlock.cpp
  ${CMAKE_SOURCE_DIR}/src/save/ConfigData.cpp ${CMAKE_SOURCE_DIR}/src/save/SaveData.cpp
  ${CMAKE_SOURCE_DIR}/src/save/SaveData2.cpp ${CMAKE_SOURCE_DIR}/src/app/Services.cpp)
tembrow_fuzzer(fuzz_ini_document ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ini_document.cpp
  ${CMAKE_SOURCE_DIR}/src/save/IniDocument.cpp)
