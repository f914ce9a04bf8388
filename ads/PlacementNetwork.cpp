/*
 * Answers a video request with a log line and false.
 */
#include "ads/PlacementNetwork.h"

namespace Tavi {

bool PlacementNetwork::ShowVideo() {
  engine::Log::Info(String::color("VIDEO is not avaiable!", "00FFFF"));
  return false;
}

}  // namespace Tavi
