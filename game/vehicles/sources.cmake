target_sources(game PRIVATE
  vehicles/register_vehicles.cpp
  vehicles/base_car.cpp
  vehicles/load_area.cpp
  vehicles/road_vehicle.cpp
  vehicles/truck.cpp
  vehicles/van.cpp
  vehicles/big_truck.cpp
  vehicles/long_truck.cpp
  vehicles/part_vehicle.cpp
  vehicles/forklift.cpp
  vehicles/tractor.cpp
  vehicles/trailer.cpp
  vehicles/tracked_vehicle.cpp
  vehicles/bulldozer.cpp
  vehicles/caterpillar.cpp
  level/base_item.cpp
)
