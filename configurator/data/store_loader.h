#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/profile_file.h"
#include "configurator/data/store_data.h"
#include "configurator/data/store_file_keeper.h"
#include "configurator/data/store_files.h"

namespace configurator {

/// The store record from section "store" and "Settings" of the settings:
/// texts of at most 79 characters (`notSet` when missing), "combi" 0 or 1,
/// "DepartmentSize" 1 to 4 (anything else counts as 2).
CStoreInfo storeInfoOf(const common::ProfileFile& settings, const std::string& notSet);

/// Reads the settings file and the data files in the order of the start,
/// stopping at the first that fails; `keeper` keeps the data files as read
/// (it is made for the program directory). 0, or the number of the text
/// that says what failed: 194 the settings file is missing, 111 afd.cfg,
/// 112 config.cfg, 118 headfoot.dat, 113 plupresets.dat, 117 subdrivs.cfg
/// or a types.dat, 210 clerk.dat, 218 Newstrailer.dat. With one department
/// a scale ("combi" 0), every scale keeps only its first. The files that
/// could be read only in part are added to `readInPart`.
int loadStore(StoreFileKeeper& keeper, const std::string& notSet, common::ProfileFile& settings,
              CStoreData& data, const std::function<void(const CScaleType&)>& unknownKind,
              std::vector<FileReadInPart>& readInPart);

}  // namespace configurator
